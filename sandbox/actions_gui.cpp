// Gripwise: scenario actions that use the menu as a player would, in the simulated game: clicks,
// slider drags, typing, the ANSI code page, the vehicle list, tabs, screenshots and what is drawn.
// Every input travels as window messages through the plug-in's message callback.
#include "actions.h"

#include "menu/handling_tab.h"
#include "menu/menu_state.h"
#include "sim_game.h"
#include "sim_gui.h"
#include "widget_lookup.h"

#include <ostream>
#include <string>

namespace gw::scenario {

namespace {

std::string QuotedArgument(const Args& args, const char* usage, std::string& text) {
    if (std::string error = ExpectCount(args, 1, usage); !error.empty())
        return error;
    if (!args[0].quoted)
        return std::string("the argument must stand in double quotes: ") + usage;
    text = args[0].text;
    return "";
}

std::string InputFailure(const std::string& what) { return what + ": " + sim::LastInputError(); }

// A widget may lie outside the visible part of the region it scrolls in (the editors of the
// Handling tab, a long list): turns the wheel over that region until the whole widget is in view.
// False when it is not drawn, or when the wheel no longer moves it.
bool ScrollWidgetIntoView(const std::string& label) {
    for (int notches = 0; notches < 100; ++notches) {
        const sim::Widget widget = sim::FindWidget(label);
        const ImGuiWindow* window = widget.found ? ImGui::FindWindowByName(widget.window.c_str()) : nullptr;
        if (window == nullptr)
            return false;
        const ImRect view = window->InnerClipRect;
        if (widget.rect.Min.y >= view.Min.y && widget.rect.Max.y <= view.Max.y)
            return true;
        sim::Wheel(view.GetCenter(), widget.rect.Min.y < view.Min.y ? 1 : -1);
        const sim::Widget moved = sim::FindWidget(label);
        if (moved.found && moved.rect.Min.y == widget.rect.Min.y)
            return false;
    }
    return false;
}

// A click with either button on a widget, or the mouse over it, scrolled into view first when it lies
// in a scrolled region.
enum class Pointer { Click, RightClick, Hover };

template <Pointer Kind>
std::string ParsePointer(const Args& args, Step& step) {
    const char* const name = Kind == Pointer::Click ? "click" : Kind == Pointer::RightClick ? "right-click" : "hover";
    const std::string usage = std::string(name) + " \"LABEL\"";
    std::string label;
    std::string error = QuotedArgument(args, usage.c_str(), label);
    step = [label, name](Context&) {
        ScrollWidgetIntoView(label); // a widget that stays out of view fails below
        const bool done = Kind == Pointer::Click ? sim::Click(label) : Kind == Pointer::RightClick ? sim::RightClick(label)
                                                                                                    : sim::Hover(label);
        return done ? std::string() : InputFailure(std::string(name) + " \"" + label + "\"");
    };
    return error;
}

std::string ParseDrag(const Args& args, Step& step) {
    if (std::string error = ExpectCount(args, 2, "drag \"LABEL\" VALUE"); !error.empty())
        return error;
    HandlingSlider slider{};
    if (!FindHandlingSlider(args[0].text, slider))
        return "no slider is labelled \"" + args[0].text + "\"";
    double value = 0;
    if (std::string error = ParseNumber(args[1], value); !error.empty())
        return error;
    step = [label = args[0].text, value](Context&) {
        HandlingSlider drawn{};
        FindHandlingSlider(label, drawn, g_menu->selectedIndex);  // the range as drawn for the selected model
        // The slider holds floats: its bounds are compared as the value becomes one ("0.001" is the
        // float 0.001f, the minimum itself, though the double 0.001 lies just below it).
        const float asFloat = static_cast<float>(value);
        if (!(asFloat >= drawn.min && asFloat <= drawn.max))
            return "the value lies outside the slider's range " + FormatValue(drawn.min) + ".." + FormatValue(drawn.max);
        if (!ScrollWidgetIntoView(drawn.label))
            return std::string("drag \"") + drawn.label + "\": cannot scroll it into view";
        return sim::DragSlider(drawn.label, static_cast<float>(value), drawn.min, drawn.max, drawn.integer)
                   ? std::string()
                   : InputFailure(std::string("drag \"") + drawn.label + "\"");
    };
    return "";
}

std::string ParseType(const Args& args, Step& step) {
    std::string text;
    std::string error = QuotedArgument(args, "type \"TEXT\"", text);
    step = [text](Context&) {
        // A character the code page lacks arrives as '?', as Windows substitutes it.
        sim::TypeText(text);
        return std::string();
    };
    return error;
}

std::string ParseCodePage(const Args& args, Step& step) {
    long long page = 0;
    std::string error = ExpectCount(args, 1, "codepage 1251|1252");
    if (error.empty())
        error = ParseInteger(args[0], 1251, 1252, page);
    step = [page](Context&) {
        sim::SetAnsiCodePage(static_cast<int>(page));
        return std::string();
    };
    return error;
}

std::string ParseSelect(const Args& args, Step& step) {
    int modelId = 0;
    std::string error = ExpectCount(args, 1, "select MODEL");
    if (error.empty())
        error = ParseModelId(args[0], modelId);
    step = [modelId](Context&) {
        return sim::ClickListRow("##vlistbox1", modelId - kFirstModelId)
                   ? std::string()
                   : InputFailure("select " + std::to_string(modelId));
    };
    return error;
}

std::string ParseTab(const Args& args, Step& step) {
    std::string name;
    std::string error = QuotedArgument(args, "tab \"NAME\"", name);
    step = [name](Context&) { return sim::Click(name) ? std::string() : InputFailure("tab \"" + name + "\""); };
    return error;
}

std::string ParseScreenshot(const Args& args, Step& step) {
    std::string file;
    std::string error = QuotedArgument(args, "screenshot \"FILE.png\"", file);
    if (error.empty() && file.find('/') != std::string::npos)
        error = "the screenshot is a file name inside the output folder";
    step = [file](Context& context) {
        std::string why;
        const std::string path = context.outDir + "/" + file;
        if (!sim::SaveScreenshot(path, why))
            return "screenshot " + path + ": " + why;
        context.trace << "    screenshot " << path << "\n";
        return std::string();
    };
    return error;
}

std::string ParseExpectWidget(const Args& args, Step& step) {
    if (std::string error = ExpectCount(args, 2, "expect widget \"LABEL\" present|absent"); !error.empty())
        return error;
    if (args[1].text != "present" && args[1].text != "absent")
        return "expected 'present' or 'absent'";
    const std::string label = args[0].text;
    const bool present = args[1].text == "present";
    step = [label, present](Context&) {
        if (sim::FindWidget(label).visible == present)
            return std::string();
        return "widget \"" + label + (present ? "\" is not drawn" : "\" is drawn");
    };
    return "";
}

std::string ParseExpectText(const Args& args, Step& step) {
    std::string text;
    std::string error = QuotedArgument(args, "expect text \"SUBSTRING\"", text);
    step = [text](Context&) {
        return sim::TextOnScreen(text) ? std::string() : "no text drawn in the last frame contains \"" + text + "\"";
    };
    return error;
}

const Action kGuiActions[] = {
    {"click", "click \"LABEL\"", ParsePointer<Pointer::Click>},
    {"right-click", "right-click \"LABEL\"", ParsePointer<Pointer::RightClick>},
    {"hover", "hover \"LABEL\"", ParsePointer<Pointer::Hover>},
    {"drag", "drag \"LABEL\" VALUE", ParseDrag},
    {"type", "type \"TEXT\"", ParseType},
    {"codepage", "codepage 1251|1252", ParseCodePage},
    {"select", "select MODEL", ParseSelect},
    {"tab", "tab \"NAME\"", ParseTab},
    {"screenshot", "screenshot \"FILE.png\"", ParseScreenshot},
    {"expect widget", "expect widget \"LABEL\" present|absent", ParseExpectWidget},
    {"expect text", "expect text \"SUBSTRING\"", ParseExpectText},
};

} // namespace

const ActionTable kGuiActionTable = MakeTable(kGuiActions);

} // namespace gw::scenario
