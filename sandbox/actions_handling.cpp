// Gripwise: scenario actions on the handling store, for games where the plug-in runs in-process.
#include "actions.h"

#include "handling/handling_store.h"

#include <string>

namespace gw::scenario {

namespace {

// Chooses how the VALUE argument is parsed from the field's storage type; a type outside the four
// cases falls through to F32.
testbed::ValueType ValueTypeOf(FieldType type) {
    switch (type) {
    case FieldType::Float: return testbed::ValueType::F32;
    case FieldType::Int32: return testbed::ValueType::I32;
    case FieldType::UInt32: return testbed::ValueType::U32;
    case FieldType::Int8: return testbed::ValueType::I8;
    }
    return testbed::ValueType::F32;
}

// Empty once the handling has been captured. Each step runs this check when it executes, not when
// it is parsed, so a scenario can be parsed before the plug-in has captured anything.
std::string NeedsCapture() {
    return HandlingCaptured() ? std::string() : std::string("the plug-in has not captured the handling yet");
}

// Writes into the live record of the model, indexed from kFirstModelId: the id kFirstModelId + 3
// reaches index 3. On a parse error step is left unassigned.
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

// Restore, copy and paste share this parser. Operation receives the zero-based index, and the
// usage text is only "MODEL" because the action name differs.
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

// Inside, the template parameter Live hides the function of the same name, so the live record is
// reached as gw::Live while the factory record is read through Factory.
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

// Stops at the first failing argument. The field's type then decides how VALUE is parsed, so an
// Int8 field takes its value as I8.
std::string ParseFieldExpectation(const Args& args, FieldExpectation& expectation) {
    if (std::string error = ExpectCount(args, 3, "MODEL FIELD VALUE"); !error.empty())
        return error;
    if (std::string error = ParseModelId(args[0], expectation.modelId); !error.empty())
        return error;
    expectation.field = FindHandlingField(args[1].text.c_str());
    if (!expectation.field)
        return "unknown field '" + args[1].text + "'";
    return ParseTypedValue(ValueTypeOf(expectation.field->type), args[2], expectation.value);
}

// Returns empty on a match; ValuesMatch is told whether the field is a float. A mismatch reads as
// where, model id, field name, actual value, then expected value.
std::string CheckField(const char* where, const HandlingRecord& record, const FieldExpectation& expectation) {
    const double actual = FieldValue(record, *expectation.field);
    if (ValuesMatch(actual, expectation.value, expectation.field->type == FieldType::Float))
        return "";
    return std::string(where) + " " + std::to_string(expectation.modelId) + " " + expectation.field->name + " is " +
           FormatValue(actual) + ", expected " + FormatValue(expectation.value);
}

} // namespace gw::scenario
