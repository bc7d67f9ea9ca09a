// wallctl colour: the wall grid's unit colours, as the colour toolbar sets
// them (nothing is sent to the wall).
//   colour set RRGGBB     the selected units take the colour (--select)
//   colour custom on|off  the grid paints the units' own colours or not
//   colour show           each unit's colour, row by row, and the switch
#include <cstdio>
#include <iostream>

#include "cli/cli_registry.h"
#include "cli/usage_error.h"
#include "core/app/session.h"

namespace wall::cli {
namespace {

// "RRGGBB" (or "#RRGGBB") as the settings file keeps colours: 0x00BBGGRR.
int colourArg(std::string text) {
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    throw UsageError("COLOUR must be six hexadecimal digits RRGGBB, not \"" + text + "\"");
  }
  const int rgb = std::stoi(text, nullptr, 16);
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r | (g << 8) | (b << 16);
}

std::string rgbText(int stored) {
  char out[8];
  std::snprintf(out, sizeof out, "%02X%02X%02X", stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
  return out;
}

void saved(CliContext& ctx) {
  ctx.save();
}

void install(Verb tool, CliContext& ctx, int& status) {
  auto value = std::make_shared<std::string>();
  Verb colour = tool.subcommand("colour", "The wall grid's unit colours (the colour toolbar)");
  colour.requireSubcommand();

  Verb set = colour.subcommand("set", "The selected units (--select) take COLOUR");
  set.option("COLOUR", *value, "RRGGBB, hexadecimal").required();
  set.run([value, &ctx, &status] {
    const int stored = colourArg(*value);
    const Selection sel = ctx.selection();
    ctx.session().setUnitColours(sel, stored);
    saved(ctx);
    status = 0;
  });

  Verb custom = colour.subcommand("custom", "Paint the grid with the units' colours (on) or not (off)");
  custom.option("on|off", *value).required();
  custom.run([value, &ctx, &status] {
    if (*value != "on" && *value != "off") throw UsageError("custom takes on or off, not \"" + *value + "\"");
    ctx.session().setWallCustomColors(*value == "on");
    saved(ctx);
    status = 0;
  });

  Verb show = colour.subcommand("show", "Each unit's colour (RRGGBB), one line per row, and the switch");
  show.run([&ctx, &status] {
    const Session& s = ctx.session();
    std::cout << "custom " << (s.units().customColours() ? "on" : "off") << "\n";
    for (int r = 0; r < s.rows(); ++r) {
      for (int c = 0; c < s.columns(); ++c) std::cout << (c ? " " : "") << rgbText(s.units().colour(r, c));
      std::cout << "\n";
    }
    status = 0;
  });
}

const CommandRegistrar registrar({"colour", 50, install});

}  // namespace
}  // namespace wall::cli
