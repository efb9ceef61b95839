/*
 * Small helpers that draw a filled rectangle and build a formatted text field.
 */
#include "shell/screens/Drawing.h"

#include "runtime/display/TextField.h"
#include "shell/utils/StringUtils.h"

namespace shell {

void fillRectangle(runtime::Graphics& graphics, double width, double height, runtime::Colour colour, double alpha)
{
    graphics.clear();
    graphics.beginFill(colour, alpha);
    graphics.drawRect(0, 0, width, height);
    graphics.endFill();
}

// The format is set before the text so that the text takes it on. The size is handed over without
// conversion through du().
std::shared_ptr<runtime::TextField> makeTextField(std::string_view text, double size, runtime::Colour colour)
{
    auto field = runtime::make<runtime::TextField>();
    field->setDefaultTextFormat(StringUtils::getTextFormat(size, colour));
    field->setText(text);
    return field;
}

} // namespace shell
