/*
 * Static entry points for quitting, opening links and the frame rate target, which is one value
 * shared by the whole process.
 */
#include "platform/core/Application.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/NoticeBoard.h"
#include "platform/system/UrlOpener.h"

namespace engine {

namespace {
int frameRate = -1;
}

void Application::Quit() { Engine::current().requestQuit(); }

void Application::OpenURL(std::string_view url) {
    std::string error;
    if (!OpenUrl(url, error)) ReportUnopenedLink(url, error);
}

void Application::ReportUnopenedLink(std::string_view url, std::string_view why) {
    // The address and the reason go to the log; the player's notice has fixed wording without
    // them.
    Debug::LogError("OpenURL refused '" + std::string(url) + "': " + std::string(why));
    NoticeBoard::Post("The link could not be opened: no web browser answered.");
}

int Application::targetFrameRate() { return frameRate; }
// Zero and negative values become -1, so 0 and -5 both read back as -1 while 60 stays 60.
void Application::SetTargetFrameRate(int fps) { frameRate = fps <= 0 ? -1 : fps; }

}  // namespace engine
