#include "CliOptions.h"

namespace {

struct ValueOption {
    QStringView Short;
    QStringView Long;
    QString CliOptions::*Field;
};

const ValueOption kValueOptions[] = {
    {u"-e", u"--enlargement", &CliOptions::Enlargement},
    {u"-o", u"--output", &CliOptions::OutputPath},
};

struct FlagOption {
    QStringView Short;
    QStringView Long;
    bool CliOptions::*Field;
};

const FlagOption kFlagOptions[] = {
    {u"", u"--paste", &CliOptions::Paste},
    {u"", u"--report", &CliOptions::Report},
    {u"", u"--report-json", &CliOptions::JsonReport},
    {u"-h", u"--help", &CliOptions::Help},
    {u"-v", u"--version", &CliOptions::Version},
};

} // namespace

CliParse ParseCliArguments(const QStringList& arguments) {
    CliParse parse;
    CliOptions& options = parse.Options;
    QStringList operands;
    bool optionsEnded = false;
    bool outputGiven = false;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || argument == u"-" || !argument.startsWith(u'-')) {
            operands.append(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }

        bool known = false;
        for (const FlagOption& flag : kFlagOptions) {
            if (argument == flag.Long || (!flag.Short.isEmpty() && argument == flag.Short)) {
                options.*flag.Field = true;
                known = true;
            }
        }
        for (const ValueOption& option : kValueOptions) {
            if (known)
                break;
            if (argument == option.Short || argument == option.Long) {
                if (i + 1 == arguments.size()) {
                    parse.Error = QStringLiteral("option %1 needs a value").arg(argument);
                    return parse;
                }
                options.*option.Field = arguments[++i];
                known = true;
            } else if ((argument.startsWith(option.Long) &&
                        argument.mid(option.Long.size()).startsWith(u'='))) {
                options.*option.Field = argument.mid(option.Long.size() + 1);
                known = true;
            } else if (argument.startsWith(option.Short) && !argument.startsWith(u"--")) {
                options.*option.Field = argument.mid(option.Short.size());
                known = true;
            }
            outputGiven = outputGiven || (known && option.Field == &CliOptions::OutputPath);
        }
        if (!known) {
            parse.Error = QStringLiteral("unknown option %1").arg(argument);
            return parse;
        }
    }

    if (options.Help || options.Version)
        return parse;
    if (outputGiven && options.OutputPath.isEmpty()) {
        parse.Error = QStringLiteral("option --output needs a file name (\"-\" for standard "
                                     "output)");
        return parse;
    }
    if (operands.size() != 2) {
        parse.Error = QStringLiteral("expected MAKEFILE and SIZE_LISTING, got %1 operand(s)")
                          .arg(operands.size());
        return parse;
    }
    options.MakefilePath = operands[0];
    options.ListingPath = operands[1];
    if (options.MakefilePath == u"-" && options.ListingPath == u"-")
        parse.Error = QStringLiteral("only one of MAKEFILE and SIZE_LISTING can be standard input");
    return parse;
}

QString CliUsage() {
    return QStringLiteral(
        "Usage: ovlpack-cli [options] MAKEFILE SIZE_LISTING\n"
        "\n"
        "Repacks the overlay groups of a 2.11BSD kernel Makefile so that BASE keeps within\n"
        "57344 bytes and every overlay within 8192 bytes, and writes the new Makefile.\n"
        "MAKEFILE is the kernel Makefile, SIZE_LISTING the output of \"size *.o\";\n"
        "one of them may be \"-\" for standard input.\n"
        "\n"
        "Options:\n"
        "  -e, --enlargement TEXT  bytes by which unix.o is larger than BASE+CONF\n"
        "                          (default 4200; decimal, or hexadecimal after $ or 0x)\n"
        "  -o, --output FILE       write the new Makefile to FILE instead of standard output\n"
        "      --paste             begin the output with the line \"cat >Makefile\"\n"
        "      --report            show every group's size, the moved object files, warnings\n"
        "                          and a map of the overlays on standard error\n"
        "      --report-json       the same as one JSON object on standard error\n"
        "  -h, --help              show this help\n"
        "  -v, --version           show the version\n");
}
