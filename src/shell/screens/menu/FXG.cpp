/*
 * Holds an icon as FXG markup and parses it into a sprite on each call, so callers can scale
 * theirs without touching another's.
 */
#include "shell/screens/menu/FXG.h"

#include "runtime/display/FxgReader.h"

namespace shell {

namespace {

// The `Rect` has no fill: it gives the drawing its frame of 44 by 44, in which the `Group` sets
// the shapes 10 across and 14 down.
constexpr std::string_view CHROMECAST = R"(
<Graphic>
  <Rect width="44" height="44"/>
  <Group x="10" y="14">
    <Path x="0" y="8.22" winding="nonZero" blendMode="normal"
          data="M9.19 9.18 7.22 9.18C6.7 5.44 3.75 2.48 0 1.96L0 0C4.82 0.54 8.65 4.36 9.19 9.18Z
                M5.76 9.18 3.78 9.18C3.34 7.31 1.87 5.84 0 5.4L0 3.43C2.94 3.93 5.26 6.24 5.76 9.18Z
                M2.26 9.18 0 9.18 0 6.92C1.06 7.28 1.9 8.12 2.26 9.18Z">
      <fill><SolidColor color="#FFFFFF"/></fill>
    </Path>
    <Path x="1.34" y="0" winding="nonZero" blendMode="normal"
          data="M9.54 16.07C9.41 15.45 9.24 14.86 9.03 14.28L19.64 14.28 19.64 1.79 1.79 1.78 1.79 7.04
                C1.21 6.83 0.61 6.66 0 6.53L0 0 21.43 0 21.43 16.07 9.54 16.07Z">
      <fill><SolidColor color="#FFFFFF"/></fill>
    </Path>
  </Group>
</Graphic>)";

} // namespace

std::shared_ptr<runtime::Sprite> FXG::CHROMECAST_ICON()
{
    return runtime::readFxg(CHROMECAST);
}

} // namespace shell
