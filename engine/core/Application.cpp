#include "engine/core/Application.h"

namespace engine {
namespace {
bool g_headless = false;
bool g_editor = false;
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

}  // namespace engine
