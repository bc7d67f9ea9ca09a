// The io tests run with a QCoreApplication, as the programs do.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "io/text_lookup.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  wall::installTextLookup();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
