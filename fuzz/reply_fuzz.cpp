// The read-back: reply packages of every layout, and a run fed results in
// any order, repeated or beyond its reads.
#include <cstdint>

#include "core/link/read_back.h"
#include "core/link/read_reply.h"
#include "fuzz_input.h"

using namespace wall;

namespace {

// Every result the run hands over is dropped here, except that setValue returns the reply's own
// value unchanged.
class NullSink : public ReadSink {
 public:
  int setValue(const ReadItem&, const ReplyValue& reply) override { return reply.value; }
  void setListIndex(const ReadItem&, int) override {}
  void setUnitSource(int, int, int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  ReplyExpect expect;
  expect.layout = static_cast<ReplyLayout>(in.byte() % 8);
  expect.code = in.byte();
  expect.unit = in.byte();

  ReadContext ctx;
  ctx.cmdForm = in.byte() % 4;
  ctx.productType = in.byte() % 16;
  ctx.accessLevel = in.byte() % 4;
  // Rows and columns come out 1 to 30, so the modulos below never divide by zero and bottom and
  // right stay inside the wall: the selection always starts at the top-left unit.
  ctx.rows = 1 + in.byte() % 30;
  ctx.columns = 1 + in.byte() % 30;
  const int bottom = in.byte() % ctx.rows;
  const int right = in.byte() % ctx.columns;
  ctx.selection = Selection{0, 0, bottom, right};
  ctx.cmdDelayTime10Ms = in.byte() % 4;
  const int kind = in.byte() % 3;

  NullSink sink;
  ReadBackRun run(kind == 0 ? readAll(ctx) : kind == 1 ? getMainSource(ctx) : pageRead(ctx, in.byte() % 8), ctx, sink,
                  nullptr);
  while (!in.empty()) {
    // Read through int8_t, bytes 128 to 255 become indexes -128 to -1, so results for reads that
    // do not exist are fed alongside in-range and repeated ones.
    const int index = static_cast<std::int8_t>(in.byte());
    // A length of 0 stands for a result with no package (nullopt). Otherwise the package is 1 to
    // 15 bytes, or fewer when the input runs out.
    const std::size_t length = in.byte() % 16;
    const Bytes package = in.bytes(length);
    (void)decodeReply(expect, package);
    run.apply(ReadResult{index, length == 0 ? std::nullopt : std::optional<Bytes>(package), 1});
  }
  (void)run.finish(data[0] & 1, 1);
  return 0;
}
