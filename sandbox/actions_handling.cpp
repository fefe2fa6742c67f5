// Gripwise: scenario actions on the handling store, for games where the plug-in runs in-process.
#include "actions.h"

#include "handling/handling_store.h"

#include <string>

namespace gw::scenario {

namespace {

std::string NeedsCapture() {
    return HandlingCaptured() ? std::string() : std::string("the plug-in has not captured the handling yet");
}

std::string ParseSet(const Args& args, Step& step) {
    FieldExpectation edit;
    if (std::string error = ParseFieldExpectation(args, edit); !error.empty())
        return error;
    step = [edit](Context&) {
        if (std::string error = NeedsCapture(); !error.empty())
            return error;
        SetFieldValue(Live(edit.modelId - kFirstModelId), *edit.field, edit.value);
        return std::string();
    };
    return "";
}

template <void (*Operation)(int)>
std::string ParseModelOperation(const Args& args, Step& step) {
    int modelId = 0;
    std::string error = ExpectCount(args, 1, "MODEL");
    if (error.empty())
        error = ParseModelId(args[0], modelId);
    step = [modelId](Context&) {
        if (std::string failure = NeedsCapture(); !failure.empty())
            return failure;
        Operation(modelId - kFirstModelId);
        return std::string();
    };
    return error;
}

std::string ParseRestoreAll(const Args& args, Step& step) {
    step = [](Context&) { RestoreAll(); return std::string(); };
    return ExpectCount(args, 0, "restore-all");
}

template <bool Live>
std::string ParseExpectTable(const Args& args, Step& step) {
    FieldExpectation expectation;
    if (std::string error = ParseFieldExpectation(args, expectation); !error.empty())
        return error;
    step = [expectation](Context&) {
        if (std::string failure = NeedsCapture(); !failure.empty())
            return failure;
        const int index = expectation.modelId - kFirstModelId;
        return Live ? CheckField("live", gw::Live(index), expectation) : CheckField("factory", Factory(index), expectation);
    };
    return "";
}

const Action kHandlingActions[] = {
    {"set", "set MODEL FIELD VALUE", ParseSet},
    {"restore", "restore MODEL", ParseModelOperation<RestoreModel>},
    {"restore-all", "restore-all", ParseRestoreAll},
    {"copy", "copy MODEL", ParseModelOperation<CopyModel>},
    {"paste", "paste MODEL", ParseModelOperation<PasteInto>},
    {"expect live", "expect live MODEL FIELD VALUE", ParseExpectTable<true>},
    {"expect factory", "expect factory MODEL FIELD VALUE", ParseExpectTable<false>},
};

} // namespace

const ActionTable kHandlingActionTable = MakeTable(kHandlingActions);

} // namespace gw::scenario
