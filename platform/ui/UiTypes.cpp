/*
 * Registers the UI component types, pairing each class with the string it is known by.
 */
#include "platform/ui/UiTypes.h"
#include "platform/core/Describe.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/ActiveSwitch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/ui/UiShake.h"

namespace engine {

void registerUiTypes(TypeRegistry& registry) {
    // Content refers to components by these strings, so changing one breaks content that uses it,
    // while a class can be renamed freely if its string stays. A new UI component needs a line
    // here too.
    registry.add<RectTransform>("RectTransform");
    registry.add<Canvas>("Canvas");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<EventTrigger>("EventTrigger");
    registry.add<TouchJoystick>("TouchJoystick");
    registry.add<ActiveSwitch>("ActiveSwitch");
    registry.add<UiShake>("UiShake");
}

}  // namespace engine
