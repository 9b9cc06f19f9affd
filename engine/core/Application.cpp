/*
 * Holds two run-mode flags and a version string for the whole process, read and written through
 * static calls with no lock around them.
 */
#include "engine/core/Application.h"

#include <utility>

namespace engine {
namespace {
bool g_headless = false;
bool g_editor = false;

// Built on first use, so a call made during static initialisation still finds a live string.
std::string& VersionText() {
    static std::string version;
    return version;
}
}  // namespace

bool Application::IsHeadless() {
    return g_headless;
}
bool Application::IsEditor() {
    return g_editor;
}
void Application::SetHeadless(bool headless) {
    g_headless = headless;
}
void Application::SetEditor(bool editor) {
    g_editor = editor;
}
const std::string& Application::Version() {
    return VersionText();
}
void Application::SetVersion(std::string version) {
    VersionText() = std::move(version);
}

}  // namespace engine
