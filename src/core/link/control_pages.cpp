/*
 * Describes the control panel's pages as data and turns a user's action into a frame through
 * WallFrames. The data is groups of controls (a stepped value or a choice list) and single
 * buttons, each with the widget names it uses and the command it sends. A group's code comes from
 * the command table, looked up by panel alone, not by page. Several send rules depend on the
 * product: boards whose product row has extendedFrames get ButtonWrite where the others get
 * ButtonIncDec.
 */
#include "core/link/control_pages.h"

#include "core/link/control_commands.h"
#include "core/settings/product_table.h"

namespace wall {

namespace {

// The boards with the frame variants.
bool isDahliaOrElder(int productType) { return productRow(productType).extendedFrames; }

// A group's code is that of its command's row.
GroupDef base(int page, std::string_view panel, std::string_view caption, GroupKind kind) {
  GroupDef g;
  g.page = page;
  g.panel = panel;
  g.caption = caption;
  g.kind = kind;
  // commandOfGroup gives the first row with this panel, so Panel38 to Panel40 get white's codes.
  // ControlPanelModel swaps in the selected colour's code when it sends.
  if (const ControlCommand* c = commandOfGroup(panel)) g.code = c->code;
  return g;
}

// The six names are, in order: the minus and plus step buttons, the write and read buttons, the
// scroll bar and the edit field. The range defaults to 0 to 100.
GroupDef value(int page, std::string_view panel, std::string_view caption, std::array<std::string_view, 6> c,
               int minimum = 0, int maximum = 100) {
  GroupDef g = base(page, panel, caption, GroupKind::Value);
  g.minimum = minimum;
  g.maximum = maximum;
  g.minus = c[0];
  g.plus = c[1];
  g.write = c[2];
  g.read = c[3];
  g.bar = c[4];
  g.edit = c[5];
  return g;
}

// The three names are the list, the write button and the read button; Panel45 and Panel44 pass an
// empty read name. maximum is the last item's index, so four items give 3.
GroupDef choice(int page, std::string_view panel, std::string_view caption, std::array<std::string_view, 3> c,
                std::vector<std::string_view> items, ChangeRule change = ChangeRule::Write) {
  GroupDef g = base(page, panel, caption, GroupKind::Choice);
  g.bar = c[0];
  g.write = c[1];
  g.read = c[2];
  g.items = std::move(items);
  g.change = change;
  g.maximum = static_cast<int>(g.items.size()) - 1;
  return g;
}

// The compact page's groups have no names of their own for their buttons
// and fields; they are named after their panel.
GroupDef compact(std::string_view panel, std::string_view caption, std::string_view bar,
                 std::array<std::string_view, 5> names) {
  // Keeps value's order but takes the scroll bar separately, so names holds the minus, plus,
  // write, read and edit names.
  return value(kPageAdjust, panel, caption, {names[0], names[1], names[2], names[3], bar, names[4]});
}

std::vector<GroupDef> makeGroups() {
  using CR = ChangeRule;
  // Used by the two-state groups: index 0 is 关 and 1 is 开, and the index is the value they send.
  const std::vector<std::string_view> offOn = {"关", "开"};
  // Pages are given here by number. The code lookup ignores the page, so a group's code depends
  // only on its panel.
  std::vector<GroupDef> g = {
      // 图像处理
      value(0, "Panel1", "亮  度", {"BitBtn1", "BitBtn2", "suiButton14", "suiButton15", "suiScrollBar1", "suiEdit1"}),
      value(0, "Panel2", "对比度", {"BitBtn4", "BitBtn11", "suiButton17", "suiButton16", "suiScrollBar2", "suiEdit2"}),
      value(0, "Panel4", "清晰度", {"BitBtn21", "BitBtn22", "suiButton21", "suiButton20", "suiScrollBar4", "suiEdit4"}),
      value(0, "Panel3", "饱和度", {"BitBtn19", "BitBtn20", "suiButton23", "suiButton22", "suiScrollBar5", "suiEdit5"}),
      value(0, "Panel6", "色  调", {"BitBtn25", "BitBtn26", "suiButton25", "suiButton24", "suiScrollBar6", "suiEdit6"}),
      choice(0, "Panel5", "降  噪", {"suiComboBox10", "suiButton27", "suiButton26"}, {"关", "低", "中", "高"}),
      choice(0, "Panel43", "图像翻转", {"suiComboBox14", "suiButton123", "suiButton124"},
             {"Normal", "90°", "180°", "270°"}, CR::FlipDahlia),
      choice(0, "Panel45", "画质调整", {"suiComboBox16", "suiButton132", ""},
             {"MODE 0", "MODE 1", "MODE 2", "MODE 3", "MODE 4"}),
      // 视窗处理
      value(1, "Panel10", "水平位置", {"BitBtn33", "BitBtn34", "suiButton29", "suiButton28", "suiScrollBar8", "suiEdit20"}),
      value(1, "Panel11", "垂直位置", {"BitBtn35", "BitBtn36", "suiButton31", "suiButton30", "suiScrollBar9", "suiEdit21"}),
      value(1, "Panel7", "时  钟", {"BitBtn27", "BitBtn28", "suiButton61", "suiButton52", "suiScrollBar14", "suiEdit24"}),
      value(1, "Panel8", "相  位", {"BitBtn29", "BitBtn30", "suiButton63", "suiButton62", "suiScrollBar19", "suiEdit23"}, 0, 63),
      value(1, "Panel13", "水平框架", {"BitBtn43", "BitBtn44", "suiButton65", "suiButton64", "suiScrollBar20", "suiEdit22"}),
      value(1, "Panel14", "垂直框架", {"BitBtn45", "BitBtn46", "suiButton67", "suiButton66", "suiScrollBar21", "suiEdit25"}),
      choice(1, "Panel12", "框架开关", {"suiComboBox8", "suiButton96", "suiButton51"}, offOn, CR::WriteOnDahliaElseIncDec),
      // 画中画
      value(2, "Panel15", "水平位置", {"BitBtn47", "BitBtn48", "suiButton72", "suiButton71", "suiScrollBar22", "suiEdit10"}, 1, 100),
      value(2, "Panel16", "垂直位置", {"BitBtn49", "BitBtn50", "suiButton76", "suiButton75", "suiScrollBar24", "suiEdit16"}, 1, 100),
      value(2, "Panel34", "水平尺寸", {"suiButton99", "suiButton100", "suiButton102", "suiButton101", "suiScrollBar27", "suiEdit27"}),
      value(2, "Panel33", "垂直尺寸", {"suiButton89", "suiButton90", "suiButton98", "suiButton93", "suiScrollBar7", "suiEdit7"}),
      // 系统
      choice(3, "Panel21", "风  扇", {"suiComboBox9", "suiButton95", "suiButton69"}, offOn, CR::WriteOnDahliaElseIncDec),
      choice(3, "Panel17", "无信号", {"ComboBox2", "suiButton94", "suiButton70"}, {"普通", "蓝屏", "黑屏", "关背光"},
             CR::NoSignalDahlia),
      value(3, "Panel9", "背光亮度", {"BitBtn31", "BitBtn32", "suiButton19", "suiButton18", "suiScrollBar3", "suiEdit3"}, 0, 254),
      choice(3, "Panel44", "边缘亮度", {"suiComboBox15", "suiButton128", ""},
             {"10Pels10%", "20Pels10%", "20Pels20%", "30Pels10%", "Normal"}),
      // 光机控制
      choice(5, "Panel36", "投影方向", {"suiComboBox11", "suiButton103", "suiButton104"},
             {"正投正向", "背投正向", "正投反向", "背投反向"}),
      choice(5, "Panel37", "色温模式", {"suiComboBox12", "suiButton105", "suiButton106"},
             {"8500K", "9300K", "6500K", "3200K", "8500KHL", "9300KHL", "6500KHL", "3200KHL"}),
      choice(5, "Panel41", "伽玛模式", {"suiComboBox13", "suiButton120", "suiButton121"},
             {"模式1", "模式2", "模式3", "模式4", "模式5"}),
      value(5, "Panel38", "色坐标X", {"suiButton107", "suiButton108", "suiButton109", "suiButton110", "suiScrollBar28", "suiEdit28"}),
      value(5, "Panel39", "色坐标Y", {"suiButton111", "suiButton112", "suiButton113", "suiButton114", "suiScrollBar29", "suiEdit29"}),
      value(5, "Panel40", "增益Gain", {"suiButton115", "suiButton116", "suiButton117", "suiButton118", "suiScrollBar30", "suiEdit30"}),
      // 漫游
      value(7, "Panel26", "水平位置", {"suiButton1", "suiButton5", "suiButton54", "suiButton53", "suiScrollBar15", "suiEdit11"}),
      value(7, "Panel27", "垂直位置", {"suiButton6", "suiButton7", "suiButton56", "suiButton55", "suiScrollBar16", "suiEdit12"}),
      value(7, "Panel29", "水平尺寸", {"suiButton10", "suiButton11", "suiButton60", "suiButton59", "suiScrollBar18", "suiEdit14"}),
      value(7, "Panel28", "垂直尺寸", {"suiButton8", "suiButton9", "suiButton58", "suiButton57", "suiScrollBar17", "suiEdit13"}),
      // 图像调整
      compact("Panel19", "亮  度", "suiScrollBar10", {"Panel19Minus", "Panel19Plus", "Panel19Write", "Panel19Read", "Panel19Edit"}),
      compact("Panel20", "对比度", "suiScrollBar11", {"Panel20Minus", "Panel20Plus", "Panel20Write", "Panel20Read", "Panel20Edit"}),
      compact("Panel22", "清晰度", "suiScrollBar23", {"Panel22Minus", "Panel22Plus", "Panel22Write", "Panel22Read", "Panel22Edit"}),
      compact("Panel23", "饱和度", "suiScrollBar25", {"Panel23Minus", "Panel23Plus", "Panel23Write", "Panel23Read", "Panel23Edit"}),
      compact("Panel24", "水平位置", "suiScrollBar12", {"Panel24Minus", "Panel24Plus", "Panel24Write", "Panel24Read", "Panel24Edit"}),
      compact("Panel25", "垂直位置", "suiScrollBar13", {"Panel25Minus", "Panel25Plus", "Panel25Write", "Panel25Read", "Panel25Edit"}),
      compact("Panel31", "时  钟", "suiScrollBar26", {"Panel31Minus", "Panel31Plus", "Panel31Write", "Panel31Read", "Panel31Edit"}),
      // 其他控制
      value(9, "Panel65", "去雾度", {"suiButton153", "suiButton154", "suiButton156", "suiButton155", "suiScrollBar31", "suiEdit31"}, 0, 255),
      choice(9, "Panel49", "半 屏", {"suiComboBox18", "suiButton140", "suiButton139"}, offOn, CR::NoSend),
      choice(9, "Panel59", "DITHER", {"suiComboBox19", "suiButton142", "suiButton141"}, {"8 Bit", "10 Bit"}, CR::NoSend),
      choice(9, "Panel60", "去雾功能", {"suiComboBox20", "suiButton144", "suiButton143"}, {"关", "自动", "手动"}, CR::NoSend),
      choice(9, "Panel61", "TI_Mode", {"suiComboBox21", "suiButton146", "suiButton145"}, {"VESA", "JEDIA"}, CR::NoSend),
      choice(9, "Panel62", "低照度", {"suiComboBox22", "suiButton148", "suiButton147"}, offOn, CR::NoSend),
      choice(9, "Panel64", "除 白", {"suiComboBox24", "suiButton152", "suiButton151"}, offOn, CR::NoSend),
  };
  // The helpers take no flags, so the few groups that differ are marked here, by panel name or by
  // page constant. A panel that is renamed in the list above loses its flags without any error.
  for (GroupDef& d : g) {
    // The comma operator sets all three flags under the one if.
    if (d.panel == "Panel45") d.noReadButton = true, d.readDisabled = true, d.alwaysShown = true;
    if (d.panel == "Panel44") d.noReadButton = true, d.readDisabled = true, d.alwaysShown = true;
    if (d.page == kPageOther) d.alwaysShown = true;
    if (d.panel == "Panel37" || d.panel == "Panel41") d.hidden = true;
  }
  return g;
}

// Each row gives the page (-1 for the side panel), the widget name, the caption, the send rule,
// the code, the value and, for some, the enclosing box. Rows with rule None give no frame from
// buttonFrame even when a code is set; for 图像冻结, the frame comes from FreezeButton.
std::vector<ButtonDef> makeButtons() {
  using S = ButtonSend;
  std::vector<ButtonDef> b = {
      {0, "BitBtn52", "色彩自动调整", S::WriteOnDahliaElseIncDec, 0x5B, 1},
      {0, "BitBtn14", "ADC调整", S::None},
      {0, "BitBtn53", "色差调整", S::None},
      {1, "BitBtn51", "位置自动调整", S::WriteOnDahliaElseIncDec, 0x5A, 1},
      {1, "BitBtn15", "重 显 率", S::None},
      {2, "BitBtn54", "画 中 画", S::IncDec, 0x60, 1},
      {2, "BitBtn3", "副 画 面", S::IncDec, 0x61, 1},
      {2, "BitBtn6", "边框颜色", S::IncDec, 0x62, 1},
      {2, "BitBtn5", "尺  寸", S::IncDec, 0x63, 1},
      {2, "BitBtn7", "交  换", S::IncDec, 0x64, 1},
      {3, "suiButton84", "PAL", S::Write, 0x38, 1, "Panel32"},
      {3, "suiButton85", "NTSC", S::Write, 0x38, 0, "Panel32"},
      {3, "suiButton119", "开", S::Write, 0xBD, 1, "Panel42"},
      {3, "suiButton122", "关", S::Write, 0xBD, 0, "Panel42"},
      {3, "suiButton68", "开", S::Write, 0xBA, 1, "Panel46"},
      {3, "suiButton136", "关", S::Write, 0xBA, 0, "Panel46"},
      {3, "suiButton129", "保存", S::None, 0, 0, "GroupBox2"},
      {3, "suiButton130", "导出", S::None, 0, 0, "GroupBox2"},
      {3, "suiButton131", "应用", S::None, 0, 0, "GroupBox2"},
      {3, "btn3", "版本信息", S::IncDec, 0xC1, 1},
      {3, "suiButton86", "设置地址", S::None},
      {3, "BitBtn76", "工厂初始化", S::None},
      {3, "BitBtn16", "不规则拼接", S::None},
      // 测试画面: pattern n is ButtonWrite(0xB1, n).
      {4, "BitBtn40", "关闭", S::Write, 0xB1, 0},   {4, "suiButton88", "网格", S::Write, 0xB1, 1},
      {4, "BitBtn17", "16灰阶", S::Write, 0xB1, 2}, {4, "BitBtn18", "32灰阶", S::Write, 0xB1, 3},
      {4, "BitBtn37", "64灰阶", S::Write, 0xB1, 4}, {4, "BitBtn38", "256灰阶", S::Write, 0xB1, 5},
      {4, "BitBtn39", "彩条", S::Write, 0xB1, 6},   {4, "BitBtn56", "黑", S::Write, 0xB1, 7},
      {4, "BitBtn57", "白", S::Write, 0xB1, 8},     {4, "BitBtn58", "红", S::Write, 0xB1, 9},
      {4, "BitBtn59", "绿", S::Write, 0xB1, 10},    {4, "BitBtn60", "蓝", S::Write, 0xB1, 11},
      {4, "BitBtn80", "青", S::Write, 0xB1, 12},    {4, "BitBtn81", "黄", S::Write, 0xB1, 13},
      {4, "BitBtn82", "紫", S::Write, 0xB1, 14},    {4, "btn1", "灰度", S::Write, 0xB1, 15},
      // 调试助手: remote keys and LVDS.
      {6, "BitBtn66", "电源", S::IncDec, 0x21, 0, "Panel18"}, {6, "BitBtn67", "静音", S::IncDec, 0x21, 1, "Panel18"},
      {6, "BitBtn68", "菜单", S::IncDec, 0x21, 2, "Panel18"}, {6, "BitBtn69", "信号", S::IncDec, 0x21, 3, "Panel18"},
      {6, "BitBtn62", "上", S::IncDec, 0x21, 4, "Panel18"},   {6, "BitBtn64", "下", S::IncDec, 0x21, 5, "Panel18"},
      {6, "BitBtn63", "左", S::IncDec, 0x21, 6, "Panel18"},   {6, "BitBtn65", "右", S::IncDec, 0x21, 7, "Panel18"},
      {6, "BitBtn71", "工厂菜单", S::IncDec, 0x21, 9, "Panel18"},
      {6, "suiButton134", "JEIDA", S::IncDec, 0xDA, 0, "GroupBox3"},
      {6, "suiButton135", "VESA", S::IncDec, 0xDA, 1, "GroupBox3"},
      // 漫游: the swap button runs the picture-in-picture page's handler.
      {7, "suiButton4", "主副交换", S::IncDec, 0x64, 1},
      // 图像调整
      {8, "suiButton50", "位置自动调整", S::WriteOnDahliaElseIncDec, 0x5A, 1},
      {8, "suiButton48", "系统保存", S::IncDec, 0xC5, 1},
      // 其他控制
      {9, "suiButton169", "0°", S::IncDec, 0xCC, 0, "GroupBox4"},
      {9, "suiButton170", "180°", S::IncDec, 0xCC, 1, "GroupBox4"},
      // The side panel ("图像冻结" has its click counter: FreezeButton).
      {-1, "BitBtn8", "系统信息", S::WriteOnDahliaElseIncDec, 0xC0, 1},
      {-1, "BitBtn9", "图像冻结", S::None, 0xB2, 1},
      {-1, "btn2", "温度信息", S::IncDec, 0xBE, 1},
  };
  return b;
}

}  // namespace

// A function-local static is built on the first call and never changed afterwards, so pointers
// that findGroup returns into it stay valid.
const std::vector<GroupDef>& controlGroups() {
  static const std::vector<GroupDef> groups = makeGroups();
  return groups;
}

const std::vector<ButtonDef>& controlButtons() {
  static const std::vector<ButtonDef> buttons = makeButtons();
  return buttons;
}

// Returns the first group with this panel, or null when there is none, so callers must check the
// result.
const GroupDef* findGroup(std::string_view panel) {
  for (const GroupDef& g : controlGroups()) {
    if (g.panel == panel) return &g;
  }
  return nullptr;
}

const ButtonDef* findButton(std::string_view name) {
  for (const ButtonDef& b : controlButtons()) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

// ButtonIncDec with 1 steps up and with 0 steps down. This uses the group's table code, unlike
// ControlPanelModel::step, which uses the selected colour's code on the colour rows.
Bytes valueStepFrame(const WallFrames& f, const GroupDef& g, bool plus) {
  return f.buttonIncDec(g.code, plus ? 1 : 0);
}

// A negative position is sent as 0. There is no clamp to the group's maximum.
Bytes valueWriteFrame(const WallFrames& f, const GroupDef& g, int position) {
  return f.buttonWrite(g.code, static_cast<std::uint32_t>(position < 0 ? 0 : position));
}

Bytes choiceWriteFrame(const WallFrames& f, const GroupDef& g, int index) {
  return f.buttonWrite(g.code, static_cast<std::uint32_t>(index < 0 ? 0 : index));
}

// Example with the no-signal list at index 2 (黑屏): an extended-frame board gets ButtonWrite(0xB8,
// 2), and any other board gets ButtonIncDec of the group's own code 0xBC with 2. The flip list on
// an extended-frame board writes 0xBB instead of Panel43's 0xD7.
std::optional<Bytes> choiceChangeFrame(const WallFrames& f, const GroupDef& g, int index, int productType,
                                       bool readEn) {
  if (readEn || index < 0) return std::nullopt;
  const bool dahlia = isDahliaOrElder(productType);
  // The index is narrowed to 8 bits; every list in makeGroups has at most eight items.
  const auto v = static_cast<std::uint8_t>(index);
  switch (g.change) {
    case ChangeRule::NoSend: return std::nullopt;
    case ChangeRule::Write: return f.buttonWrite(g.code, v);
    case ChangeRule::WriteOnDahliaElseIncDec: return dahlia ? f.buttonWrite(g.code, v) : f.buttonIncDec(g.code, v);
    case ChangeRule::FlipDahlia: return f.buttonWrite(dahlia ? 0xBB : g.code, v);
    case ChangeRule::NoSignalDahlia: return dahlia ? f.buttonWrite(0xB8, v) : f.buttonIncDec(g.code, v);
  }
  // Returns nothing for any rule the switch does not list.
  return std::nullopt;
}

// Example: 系统信息 is sent as ButtonWrite(0xC0, 1) on an extended-frame board and as
// ButtonIncDec(0xC0, 1) on the others. PAL is always sent as ButtonWrite(0x38, 1).
std::optional<Bytes> buttonFrame(const WallFrames& f, const ButtonDef& b, int productType) {
  switch (b.send) {
    case ButtonSend::Write: return f.buttonWrite(b.code, b.value);
    case ButtonSend::IncDec: return f.buttonIncDec(b.code, b.value);
    case ButtonSend::WriteOnDahliaElseIncDec:
      return isDahliaOrElder(productType) ? f.buttonWrite(b.code, b.value) : f.buttonIncDec(b.code, b.value);
    case ButtonSend::None: return std::nullopt;
  }
  return std::nullopt;
}

// Steps the test pattern up or down without naming a pattern. Boards with wideTestPattern get 0x81
// for up and 0x80 for down; the others get 1 and 0.
Bytes testPatternStepFrame(const WallFrames& f, bool plus, int productType) {
  const bool wide = productRow(productType).wideTestPattern;
  const std::uint8_t v = wide ? (plus ? 0x81 : 0x80) : (plus ? 1 : 0);
  return f.buttonIncDec(0xB1, v);
}

// On other boards every click sends the same IncDec and the count does not change. On
// extended-frame boards the value is the count's parity taken before the count grows, so
// successive clicks alternate between 0 and 1.
Bytes FreezeButton::click(const WallFrames& f, int productType) {
  if (!isDahliaOrElder(productType)) return f.buttonIncDec(0xB2, 1);
  const auto v = static_cast<std::uint8_t>(clicks_ % 2);
  ++clicks_;
  return f.buttonWrite(0xB2, v);
}


// Listed by colour index in the order of the command table's colour field.
const std::array<std::string_view, kColourCount> kColourRadios = {
    "suiRadioButton1", "suiRadioButton2", "suiRadioButton3", "suiRadioButton4",
    "suiRadioButton5", "suiRadioButton6", "suiRadioButton7"};
// Row i holds coordinate i (X, Y, gain). ControlPanelModel::colourRowOf finds a group's coordinate
// by its position in this array.
const std::array<std::string_view, kCoordinateCount> kColourRows = {"Panel38", "Panel39", "Panel40"};

// Returns 0 for a pair outside the editor, such as colourCode(7, 0) or colourCode(0, 3).
// colourCode(1, 2) gives red's gain, 0xD2.
std::uint8_t colourCode(int colour, int coordinate) {
  const ControlCommand* c = colourCommand(colour, coordinate);
  return c ? c->code : 0;
}

std::string_view colourConfigName(int colour, int coordinate) {
  const ControlCommand* c = colourCommand(colour, coordinate);
  return c ? c->configName : std::string_view{};
}

// Each entry pairs the caption shown with the number written. The numbers skip some values, so
// callers pass the list index, not the number: index 2 (1440X900) writes 4.
const std::array<PanelParameter, 19> kPanelParameters = {{
    {"1024X768", 0},         {"1280X1024", 2},   {"1440X900", 4},     {"1680X1050", 6},
    {"1366X768三星", 8},     {"1366X768LG", 9},  {"1920X1080 SAMSUNG", 10}, {"1920X1080LG", 11},
    {"1920X1080LG_POL", 12}, {"1920X1080LG_BIT10", 13}, {"TI0(VESA)", 14}, {"TI1(JEIDA)", 15},
    {"SWAP0 ", 16},          {"SWAP1 ", 17},     {"POL0 ", 18},       {"POL1 ", 19},
    {"6BIT", 20},            {"8BIT", 21},       {"10BIT", 22},
}};

// The password must match kPanelUnlockCode exactly, with no trimming or case folding, and the
// index must be inside the table; otherwise nothing is sent.
std::optional<Bytes> panelParameterFrame(const WallFrames& f, std::string_view password, int index) {
  if (password != kPanelUnlockCode) return std::nullopt;
  if (index < 0 || index >= static_cast<int>(kPanelParameters.size())) return std::nullopt;
  return f.buttonWrite(kPanelParameterCode,
                       static_cast<std::uint32_t>(kPanelParameters[static_cast<std::size_t>(index)].number));
}

}  // namespace wall
