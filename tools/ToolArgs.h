#pragma once
// The command line of a content tool, read before the tool does anything:
// `--help` or `-h` prints the usage on standard output and ends with status
// 0; an option the tool does not know, an option without its value, or a
// wrong number of words prints the usage on standard error and ends with
// status 2. So a mistyped command never writes a file.
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace crossbar::tools {

struct ToolArgsSpec {
    std::string usage;              // "usage: NAME ...", without the newline
    std::set<std::string> flags;    // options without a value
    std::set<std::string> options;  // options followed by a value
    std::size_t minWords = 0;
    std::size_t maxWords = static_cast<std::size_t>(-1);
};

struct ToolArgs {
    std::vector<std::string> words;  // in order
    std::set<std::string> flags;
    std::map<std::string, std::string> options;

    bool Flag(const std::string& name) const { return flags.count(name) > 0; }
    std::optional<std::string> Option(const std::string& name) const {
        auto it = options.find(name);
        return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

// The arguments, or nothing with `status` set to what the tool exits with.
inline std::optional<ToolArgs> ParseToolArgs(int argc, char** argv, const ToolArgsSpec& spec,
                                             int& status) {
    ToolArgs args;
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "%s\n%s\n", why.c_str(), spec.usage.c_str());
        status = 2;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("%s\n", spec.usage.c_str());
            status = 0;
            return std::nullopt;
        }
        if (a.size() > 1 && a[0] == '-') {
            if (spec.flags.count(a)) {
                args.flags.insert(a);
            } else if (spec.options.count(a)) {
                if (i + 1 >= argc) return refuse("option " + a + " needs a value");
                args.options[a] = argv[++i];
            } else {
                return refuse("unknown option \"" + a + "\"");
            }
            continue;
        }
        args.words.push_back(a);
    }
    if (args.words.size() < spec.minWords || args.words.size() > spec.maxWords)
        return refuse(args.words.size() < spec.minWords ? "too few arguments"
                                                        : "too many arguments");
    return args;
}

}  // namespace crossbar::tools
