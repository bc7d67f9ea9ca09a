#pragma once
// The line protocol's words: one line read as what it asks for — a view to
// read (`get NAME`, its API path), a row of the operation table with its
// arguments, read by wallctl's own parser, or a take: several rows as one
// request, "take switch 1,1 HDMI ; plan-recall 2". Qt Core and the core
// only, so that the words can be exercised without a network.
//
// wallctl's take reads its file's lines as the same words.

#include <QString>
#include <QStringList>
#include <vector>

#include "core/app/operation_table.h"

namespace wall::remote {

// One operation as words: a row of the table and its arguments.
struct LineOperation {
  const OperationSpec* op = nullptr;
  RawArgs raw;
};

struct LineRequest {
  QString path;                       // a GET of a view
  const OperationSpec* op = nullptr;  // else an operation
  RawArgs raw;
  std::vector<LineOperation> take;    // else a take: its members, in order
  QString error;  // why the line is not a command (a 400)
  bool ok() const { return error.isEmpty(); }
};

// The most operations one take carries, in every front end.
inline constexpr int kMaxTakeMembers = 64;

// A word this protocol knows as the start of a line: its own words (get,
// watch, auth, take ...) and the rows the line protocol offers.
bool isLineVerb(const QString& word);
LineRequest parseLine(const QString& line);

// The words of one operation, its row's name first ("alarm raise Fire" is
// "alarm-raise Fire"), for a row that `frontEnd` offers. No row, with the
// error (without a request's context), when they name no such row or its
// arguments are bad.
LineOperation parseOperationWords(const QStringList& words, unsigned frontEnd, QString* error);

// A line split into words as this protocol splits it (blanks between).
QStringList lineWords(const QString& line);

}  // namespace wall::remote
