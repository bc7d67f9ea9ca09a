#include "core/link/read_back.h"

#include "core/settings/ui_text.h"

#include <algorithm>

#include "core/link/wall_frames.h"
#include "core/matrix/source_list.h"
#include "core/settings/product_table.h"

namespace wall {

namespace {

constexpr std::uint8_t kSourceReadCode = 0x30;

// The reads of a page: its rows of the command table, in order.
std::vector<ReadItem> pageTable(int page) {
  std::vector<ReadItem> out;
  for (const ControlCommand& c : controlCommands()) {
    if (c.page != page || !c.pageRead) continue;
    ReadItem item;
    item.target = c.target;
    item.control = c.control;
    if (const GroupDef* g = findGroup(c.panel)) {
      item.target = g->kind == GroupKind::Value ? ReadTarget::Value : ReadTarget::List;
      item.control = g->bar;
      item.edit = g->edit;
    }
    item.code = c.code;
    item.configName = c.configName;
    item.page = page;
    item.colour = c.colour;
    item.coordinate = c.coordinate;
    out.push_back(item);
  }
  return out;
}

// The steps of one ButtonRead / ButtonRead1: the request, the polls, and for
// a value read the wait of CmdDelayTime10Ms taken as plain milliseconds.
void addRead(const ReadContext& ctx, const ReadItem& item, ReadPlan& plan) {
  const WallFrames frames(ctx.cmdForm, ctx.selection);
  const bool value = item.target == ReadTarget::Value;
  const int polls = std::max(0, ctx.cmdDelayTime10Ms);
  plan.script.send(kWallDevice, frames.readRequest(item.code));
  plan.script.read(kWallDevice, polls, valueReplyExpect(ctx.cmdForm, item.code, !value), value ? polls : 0);
  plan.items.push_back(item);
}

void addPage(const ReadContext& ctx, int page, ReadPlan& plan) {
  for (const ReadItem& item : pageTable(page)) addRead(ctx, item, plan);
}

void addSources(const ReadContext& ctx, ReadPlan& plan) {
  const Selection& s = ctx.selection;
  const int polls = std::max(0, ctx.cmdDelayTime10Ms);
  for (int r = 0; r < ctx.rows; ++r) {
    for (int c = 0; c < ctx.columns; ++c) {
      if (r < s.top || r > s.bottom || c < s.left || c > s.right) continue;
      const WallFrames frames(ctx.cmdForm, Selection::unit(r, c));
      plan.script.send(kWallDevice, frames.readRequest(kSourceReadCode));
      plan.script.read(kWallDevice, polls, sourceReplyExpect(ctx.cmdForm, r, c), 0);
      // The stop flag is looked at before this wait, so a stop here ends the
      // read without the wait: the runner's cancel cuts a pause short.
      plan.script.pause(polls);
      ReadItem item;
      item.target = ReadTarget::Source;
      item.code = kSourceReadCode;
      item.row = r;
      item.column = c;
      plan.items.push_back(item);
    }
  }
}

}  // namespace

std::vector<ReadItem> pageReads(int page) { return pageTable(page); }

ReadPlan buttonRead(const ReadContext& ctx, const GroupDef& group) {
  ReadItem item;
  item.target = group.kind == GroupKind::Value ? ReadTarget::Value : ReadTarget::List;
  item.code = group.code;
  item.control = group.bar;
  item.edit = group.edit;
  return buttonReadInto(ctx, item);
}

ReadPlan buttonReadInto(const ReadContext& ctx, ReadItem item) {
  ReadPlan plan;
  plan.kind = ReadKind::Single;
  addRead(ctx, item, plan);
  return plan;
}

ReadPlan pageRead(const ReadContext& ctx, int page) {
  ReadPlan plan;
  plan.kind = ReadKind::Page;
  addPage(ctx, page, plan);
  return plan;
}

ReadPlan readAll(const ReadContext& ctx) {
  ReadPlan plan;
  plan.kind = ReadKind::All;
  if (ctx.accessLevel != 0) {
    for (int page : {kPagePicture, kPageWindow, kPageSystem}) addPage(ctx, page, plan);
    if (productRow(ctx.productType).projectionPage) addPage(ctx, kPageDlp, plan);
  } else {
    addPage(ctx, kPageAdjust, plan);
  }
  addPage(ctx, ctx.manYou ? kPageRoaming : kPagePip, plan);
  addSources(ctx, plan);
  return plan;
}

ReadPlan getMainSource(const ReadContext& ctx) {
  ReadPlan plan;
  plan.kind = ReadKind::Sources;
  addSources(ctx, plan);
  return plan;
}

BarState applyReply(BarState bar, const ReplyValue& reply) {
  auto setMin = [&](int m) {
    bar.minimum = m;
    bar.maximum = std::max(bar.maximum, m);
    bar.position = std::clamp(bar.position, bar.minimum, bar.maximum);
  };
  auto setMax = [&](int m) {
    bar.maximum = m;
    bar.minimum = std::min(bar.minimum, m);
    bar.position = std::clamp(bar.position, bar.minimum, bar.maximum);
  };
  auto setPos = [&](int p) { bar.position = std::clamp(p, bar.minimum, bar.maximum); };
  if (reply.minimum) {
    setPos(reply.value);
    setMin(*reply.minimum);
    if (reply.maximum) setMax(*reply.maximum);
    return bar;
  }
  if (reply.maximum) setMax(*reply.maximum);
  setPos(reply.value);
  return bar;
}

std::string readStatusText(ReadState state, int language) {
  switch (state) {
    case ReadState::Reading: return textIn(language, translate("ReadBack", "读取状态: "));
    case ReadState::Success: return textIn(language, translate("ReadBack", "读取状态: 成功"));
    case ReadState::Failure: return textIn(language, translate("ReadBack", "读取状态: 失败"));
  }
  return {};
}

ReadBackRun::ReadBackRun(ReadPlan plan, const ReadContext& ctx, ReadSink& sink, ConfigList* configList)
    : plan_(std::move(plan)), ctx_(ctx), sink_(sink), config_(configList) {
  if (plan_.kind == ReadKind::All && config_) config_->clear();
  if (!plan_.items.empty() && plan_.items.front().target != ReadTarget::Source) sink_.setStatus(ReadState::Reading);
}

void ReadBackRun::applyValue(const ReadItem& item, const ReplyValue& reply) {
  switch (item.target) {
    case ReadTarget::Value: {
      const int position = sink_.setValue(item, reply);
      if (item.colour >= 0) sink_.setColourValue(item.colour, item.coordinate, position);
      break;
    }
    case ReadTarget::List: sink_.setListIndex(item, reply.value); break;
    case ReadTarget::Source: sink_.setUnitSource(item.row, item.column, inputSourceFromCode(reply.value)); break;
    case ReadTarget::SubSource: break;  // checked against the product's list: apply()
    case ReadTarget::Presets: break;  // needs the reply's bytes: apply()
  }
}

void ReadBackRun::apply(const ReadResult& result) {
  if (result.index < 0 || static_cast<std::size_t>(result.index) >= plan_.items.size()) return;
  const ReadItem& item = plan_.items[static_cast<std::size_t>(result.index)];
  const auto& steps = plan_.script.steps();
  std::optional<ReplyValue> reply;
  int readNo = 0;
  for (const Step& step : steps) {
    const auto* r = std::get_if<ReadStep>(&step);
    if (!r) continue;
    if (readNo++ == result.index) {
      if (result.reply) reply = decodeReply(r->expect, *result.reply);
      break;
    }
  }
  // A result given twice counts once towards the items: done_ never passes
  // their number (finish() looks at the last one done).
  if (static_cast<std::size_t>(done_) < plan_.items.size()) ++done_;
  // A sub-source reply counts only when it names a source of the product's
  // list; anything else leaves the list as it is and fails the read.
  std::optional<int> subSourceIndex;
  if (reply && item.target == ReadTarget::SubSource) {
    if (const auto code = sourceCodeOfWallInput(reply->value)) subSourceIndex = sourceIndexOf(ctx_.productType, *code);
    if (!subSourceIndex) reply.reset();
  }
  const bool ok = reply.has_value();
  if (item.target != ReadTarget::Source) lastValue_ = -1;
  if (ok) {
    applyValue(item, *reply);
    if (subSourceIndex) sink_.setSubSource(*subSourceIndex);
    if (item.target == ReadTarget::Presets) {
      // The size preset is the low nibble; the position preset the high one,
      // less 5 when the value is 0x50 or more. The value byte is tested in
      // every reply layout: the 8- and 9-byte replies carry the command code
      // (0x63) where the 7-byte one carries the value, and testing that
      // place would take 5 from every position there.
      int position = reply->value >> 4;
      if (reply->value >= 0x50) position -= 5;
      sink_.setPresets(reply->value & 0x0F, position);
    }
    if (item.target != ReadTarget::Source) lastValue_ = reply->value;
  }
  afterRead(item, ok);
}

void ReadBackRun::afterRead(const ReadItem& item, bool ok) {
  allOk_ = allOk_ && ok;
  if (item.target == ReadTarget::Source) return;
  lastOk_ = ok;
  sink_.setStatus(ok ? ReadState::Success : ReadState::Failure);
  if (ok && config_ && !item.configName.empty() && item.page >= 0) config_->appendValue(item.configName, lastValue_);
  // On Larch and Myrtle the picture-in-picture page's "写" buttons wait for
  // a successful read: one group's after its own read, all four after the page.
  if (!productRow(ctx_.productType).pipSizes) return;
  const GroupDef* group = nullptr;
  for (const GroupDef& g : controlGroups()) {
    if (g.page == kPagePip && g.bar == item.control) group = &g;
  }
  if (!group) return;
  if (item.page < 0) {
    if (ok) sink_.setEnabled(group->write);
    return;
  }
  pipAllOk_ = pipAllOk_ && ok;
  if (++pipReads_ == 4 && pipAllOk_) {
    for (const GroupDef& g : controlGroups()) {
      if (g.page == kPagePip) sink_.setEnabled(g.write);
    }
  }
}

ReadEnd ReadBackRun::finish(bool stopFlag, int language) const {
  ReadEnd end;
  if (plan_.kind == ReadKind::Single) return end;
  // "读取所有" stopped before its input sources ends without a word.
  if (plan_.kind == ReadKind::All && stopFlag) {
    const std::size_t last = done_ > 0 ? static_cast<std::size_t>(done_ - 1) : 0;
    const bool inSources = done_ > 0 && plan_.items[last].target == ReadTarget::Source;
    if (!inSources) return end;
  }
  const bool complete = static_cast<std::size_t>(done_) == plan_.items.size();
  end.setsStatus = true;
  end.status = allOk_ && complete && !stopFlag;
  end.showMessage = true;
  end.caption = textIn(language, translate("ReadBack", "信息提示框"));
  end.message = stopFlag ? textIn(language, translate("ReadBack", "您终止了读取!"))
                         : textIn(language, translate("ReadBack", "读取结束!"));
  return end;
}

}  // namespace wall
