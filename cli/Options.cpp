/*
 * Sorts argument strings into the program's own options, Qt's options and operands. ParseOptions
 * runs a TParser, whose Run walks the arguments and hands those that look like options to Option,
 * which tries the program's names, then Qt's, then the short letters. Value may take further
 * arguments by moving the same index that Run uses. The first error stops the walk, and what was
 * stored before it stays in the result.
 */
#include "cli/Options.h"

#include <algorithm>
#include <string_view>

#include "cli/ReadableText.h"

namespace flagmill {

namespace {

// An entry belongs to its TOption by position alone, so a new enumerator needs its entry at the
// same place in kOptions. One entry too few would leave a null name at the end of the array.
struct TOptionSpec final {
    const char* name;
    bool takesValue;
};

// In the order of TOption.
constexpr std::array<TOptionSpec, static_cast<std::size_t>(TOption::Count)> kOptions = {{
    {"definitions", true},
    {"list", false},
    {"group", true},
    {"decode", true},
    {"encode", true},
    {"find", true},
    {"fields", false},
    {"dump", true},
    {"complete-group", true},
    {"complete-name", true},
    {"format", true},
    {"hex", false},
    {"octal", false},
    {"help", false},
    {"version", false},
}};

// The options Qt's application objects read, by the names they take with
// one dash or two; the window passes them on as "-name value".
constexpr std::string_view kQtValueOptions[] = {"platform",
                                                "platformpluginpath",
                                                "platformtheme",
                                                "plugin",
                                                "qwindowgeometry",
                                                "qwindowicon",
                                                "qwindowtitle",
                                                "session",
                                                "style",
                                                "stylesheet",
                                                "qmljsdebugger",
                                                "display",
                                                "geometry",
                                                "title",
                                                "icon",
                                                "name",
                                                "visual",
                                                "dialogs",
                                                "fontengine"};
constexpr std::string_view kQtFlagOptions[] = {"reverse", "widgetcount", "testability",
                                               "sync",    "nograb",      "dograb"};

constexpr std::string_view kEndOfOptions = "--";

bool Contains(const std::string_view* first, const std::string_view* last, std::string_view name) {
    return std::find(first, last, name) != last;
}

// The match is exact, with no abbreviations: "def" does not find "definitions". The index found is
// the enumerator's value.
std::optional<TOption> OwnOption(std::string_view name) {
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        if (name == kOptions[i].name) {
            return static_cast<TOption>(i);
        }
    }
    return std::nullopt;
}

std::string Dashed(std::string_view dashes, std::string_view name) {
    return "'" + std::string(dashes) + ReadableText(name) + "'";
}

// Serves one parse: next_ and ended_ are not reset, and both references must stay valid while Run
// works.
class TParser final {
public:
    TParser(const std::vector<std::string>& arguments, TOptions& options)
        : arguments_(arguments), options_(options) {}

    std::optional<std::string> Run() {
        while (next_ < arguments_.size()) {
            // next_ moves on before the argument is handled, so that Value finds the following
            // argument there.
            const std::string& argument = arguments_[next_++];
            std::optional<std::string> error;
            // A lone "-" and an empty argument are operands, and after "--" so is everything else.
            // The size test comes before the look at the first character and also lets Option read
            // the second one.
            if (ended_ || argument == "-" || argument.size() < 2 || argument[0] != '-') {
                options_.operands.push_back(argument);
            } else if (argument == kEndOfOptions) {
                // Only the "--" that ends the options is dropped; a later one is an operand.
                ended_ = true;
            } else {
                error = Option(argument);
            }
            if (error) {
                return error;
            }
        }
        return std::nullopt;
    }

private:
    // One argument that starts with a dash.
    std::optional<std::string> Option(const std::string& argument) {
        const bool twoDashes = argument[1] == '-';
        const std::string_view dashes = twoDashes ? "--" : "-";
        std::string_view body = std::string_view(argument).substr(dashes.size());
        std::optional<std::string_view> attached;
        const std::size_t equals = body.find('=');
        // Without "=", equals is npos and the name is the whole body. "--group=" still has an
        // attached value, an empty one, so the next argument is not taken for it.
        std::string_view name = body.substr(0, equals);
        if (equals != std::string_view::npos) {
            attached = body.substr(equals + 1);
        }
        // Full names go before short letters; otherwise "-decode" would be read as "-d" with the
        // value "ecode", and Qt's "-display" as "-d" with "isplay".
        if (const std::optional<TOption> own = OwnOption(name)) {
            return Own(*own, dashes, name, attached);
        }
        if (Contains(std::begin(kQtValueOptions), std::end(kQtValueOptions), name)) {
            std::optional<std::string> value;
            if (std::optional<std::string> error = Value(dashes, name, attached, value)) {
                return error;
            }
            // Either spelling is stored in one form: "--style=fusion" becomes "-style" and
            // "fusion". platform and display are also overwritten at each use, so the last one
            // counts.
            options_.qtArguments.push_back("-" + std::string(name));
            options_.qtArguments.push_back(*value);
            if (name == "platform") {
                options_.platform = *value;
            } else if (name == "display") {
                options_.display = *value;
            }
            return std::nullopt;
        }
        if (Contains(std::begin(kQtFlagOptions), std::end(kQtFlagOptions), name)) {
            if (attached) {
                return "option " + Dashed(dashes, name) + " takes no value";
            }
            options_.qtArguments.push_back("-" + std::string(name));
            return std::nullopt;
        }
        // Short letters take one dash only, so "--h" is an unknown option.
        if (!twoDashes) {
            return Short(argument);
        }
        return "unknown option " + Dashed(dashes, name);
    }

    // "-d FILE", "-dFILE", "-h", "-v".
    std::optional<std::string> Short(const std::string& argument) {
        const char letter = argument[1];
        const std::string_view rest = std::string_view(argument).substr(2);
        if (letter == 'd') {
            std::optional<std::string> value;
            std::optional<std::string_view> attached;
            // "-dFILE" attaches "FILE", while a bare "-d" leaves attached unset and Value turns to
            // the next argument.
            if (!rest.empty()) {
                attached = rest;
            }
            if (std::optional<std::string> error = Value("-", "d", attached, value)) {
                return error;
            }
            Add(TOption::Definitions, *value);
            return std::nullopt;
        }
        // Short flags cannot be joined: "-hv" falls through to the error.
        if ((letter == 'h' || letter == 'v') && rest.empty()) {
            Add(letter == 'h' ? TOption::Help : TOption::Version, {});
            return std::nullopt;
        }
        return "unknown option " + Dashed("-", std::string_view(argument).substr(1));
    }

    std::optional<std::string> Own(TOption option, std::string_view dashes, std::string_view name,
                                   std::optional<std::string_view> attached) {
        if (!kOptions[static_cast<std::size_t>(option)].takesValue) {
            if (attached) {
                return "option " + Dashed(dashes, name) + " takes no value";
            }
            // The empty string is what makes IsSet true for a flag, since it only asks whether any
            // value was stored.
            Add(option, {});
            return std::nullopt;
        }
        std::optional<std::string> value;
        if (std::optional<std::string> error = Value(dashes, name, attached, value)) {
            return error;
        }
        Add(option, std::move(*value));
        return std::nullopt;
    }

    // The attached value, else the next argument; "--" before it ends the
    // options and the argument after it is the value.
    std::optional<std::string> Value(std::string_view dashes, std::string_view name,
                                     std::optional<std::string_view> attached,
                                     std::optional<std::string>& value) {
        if (attached) {
            value = std::string(*attached);
            return std::nullopt;
        }
        // For "--decode -- -1" the "--" is skipped and "-1" becomes the value. ended_ is set as
        // well, so the arguments after it are operands even with a dash.
        if (next_ < arguments_.size() && arguments_[next_] == kEndOfOptions && !ended_) {
            ended_ = true;
            ++next_;
        }
        // Tested after the skip, so that "--decode --" with nothing behind it is an error too.
        if (next_ == arguments_.size()) {
            return "option " + Dashed(dashes, name) + " needs a value";
        }
        // The next argument is taken whatever it looks like: "--group --list" makes "--list" the
        // group's value.
        value = arguments_[next_++];
        return std::nullopt;
    }

    void Add(TOption option, std::string value) {
        options_.values[static_cast<std::size_t>(option)].push_back(std::move(value));
    }

    const std::vector<std::string>& arguments_;
    TOptions& options_;
    // Index of the first argument not yet consumed, moved by both Run and Value.
    std::size_t next_ = 0;
    bool ended_ = false;
};

} // namespace

// TOption::Count has no entry in the table and must not be passed.
const char* OptionName(TOption option) {
    return kOptions[static_cast<std::size_t>(option)].name;
}

std::optional<std::string> ParseOptions(const std::vector<std::string>& arguments,
                                        TOptions& options) {
    // Clears what an earlier parse left, since the parser only appends to most of the fields.
    options = TOptions();
    return TParser(arguments, options).Run();
}

} // namespace flagmill
