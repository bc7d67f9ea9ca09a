/*
 * Holds the remote's keys as a fixed table and looks a key up by wallctl name or by button object
 * name, giving a pointer into the table or null. A key carries two codes. remoteKeyCode picks one
 * of them by the product row's extendedFrames flag, and remoteKeyFrame puts that code into the
 * given WallFrames' frame for the remote-key command.
 */
#include "core/tools/remote_keys.h"

#include <array>

#include "core/settings/product_table.h"

namespace wall {

namespace {

// Lookups scan this array in order and return the first match, so a repeated name or button would
// hide the later entry.
constexpr std::array<RemoteKey, 29> kKeys = {{
    {"btn1", "1", "1", 0x10, 0x06},
    {"btn2", "2", "2", 0x11, 0x05},
    {"btn3", "3", "3", 0x12, 0x04},
    {"btn4", "4", "4", 0x13, 0x0A},
    {"btn5", "5", "5", 0x14, 0x09},
    {"btn6", "6", "6", 0x15, 0x08},
    {"btn7", "7", "7", 0x16, 0x0E},
    {"btn8", "8", "8", 0x17, 0x0D},
    {"btn9", "9", "9", 0x18, 0x0C},
    {"btn0", "0", "0", 0x0F, 0x11},
    {"btnSWall", "s-wall", "单屏", 0x02, 0x12},
    {"btnFWall", "f-wall", "拼接", 0x01, 0x10},
    {"btnSour", "source", "信号", 0x03, 0x16},
    {"btnUp", "up", "上", 0x07, 0x15},
    {"btnDown", "down", "下", 0x08, 0x1D},
    {"btnLeft", "left", "左", 0x05, 0x1A},
    {"btnRight", "right", "右", 0x06, 0x18},
    {"btnOk", "ok", "确认", 0x09, 0x19},
    {"btnMenu", "menu", "菜单", 0x04, 0x1E},
    {"btnExit", "exit", "退出", 0x0A, 0x1C},
    {"btnRandID", "randid", "随机码", 0x1B, 0x14},
    {"btnPos", "pos", "位置", 0x1C, 0x1B},
    {"btnClor", "color", "颜色", 0x1D, 0x17},
    {"btnTurn", "turn", "旋转", 0x1A, 0x13},
    {"btnFreeze", "freeze", "静止", 0x19, 0x1F},
    {"btnPlay", "play", "播放", 0x0B, 0x03},
    {"btnPause", "pause", "暂停", 0x0C, 0x0B},
    {"btnStop", "stop", "停止", 0x0D, 0x07},
    {"btnDisplay", "display", "显示", 0x0E, 0x0F},
}};

}  // namespace

std::span<const RemoteKey> remoteKeys() { return kKeys; }

// The pointer is into static storage, so it stays valid for the whole run; an unknown name gives
// nullptr.
const RemoteKey* remoteKeyNamed(std::string_view name) {
  for (const RemoteKey& k : kKeys) {
    if (k.name == name) return &k;
  }
  return nullptr;
}

// Same scan as remoteKeyNamed, but it matches the button object name, so "btnMenu" finds the entry
// whose name is "menu".
const RemoteKey* remoteKeyOfButton(std::string_view button) {
  for (const RemoteKey& k : kKeys) {
    if (k.button == button) return &k;
  }
  return nullptr;
}

std::uint8_t remoteKeyCode(const RemoteKey& key, int productType) {
  // Only productRow(productType).extendedFrames decides which code is used; the key's names and
  // caption play no part.
  return productRow(productType).extendedFrames ? key.dahliaCode : key.otherCode;
}

Bytes remoteKeyFrame(const WallFrames& f, const RemoteKey& key, int productType) {
  return f.buttonIncDec(kRemoteKeyCommand, remoteKeyCode(key, productType));
}

}  // namespace wall
