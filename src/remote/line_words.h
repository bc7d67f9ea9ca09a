#pragma once
// The line protocol's words: one line read as what it asks for — a view to
// read (`get NAME`, its API path) or a row of the operation table with its
// arguments, read by wallctl's own parser. Qt Core and the core only, so
// that the words can be exercised without a network.

#include <QString>

#include "core/app/operation_table.h"

namespace wall::remote {

struct LineRequest {
  QString path;                       // a GET of a view
  const OperationSpec* op = nullptr;  // else an operation
  RawArgs raw;
  QString error;  // why the line is not a command (a 400)
  bool ok() const { return error.isEmpty(); }
};

// A word this protocol knows as the start of a line: its own words (get,
// watch, auth ...) and the rows the line protocol offers.
bool isLineVerb(const QString& word);
LineRequest parseLine(const QString& line);

}  // namespace wall::remote
