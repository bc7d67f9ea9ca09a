// The io tests run with a QCoreApplication, as the programs do.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "io/text_lookup.h"

namespace wall {
int historyBurst(const QString& path);
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // A child process of the history's kill test.
  if (argc == 3 && QByteArray(argv[1]) == "--history-burst") return wall::historyBurst(QString::fromLocal8Bit(argv[2]));
  wall::installTextLookup();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
