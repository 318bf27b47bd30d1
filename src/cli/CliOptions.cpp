#include "CliOptions.h"

#include "Exception.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>

namespace {

/// Every option of the command line with its description, in the order that the help lists
/// them. A line break in a description continues it on the next line of the help.
struct TCliOptionTable {
    QCommandLineOption Enlargement{
        {QStringLiteral("e"), QStringLiteral("enlargement")},
        QStringLiteral("bytes by which unix.o is larger than BASE+CONF\n"
                       "(default %1; decimal, or hexadecimal after $ or 0x)")
            .arg(kDefaultEnlargement),
        QStringLiteral("TEXT")};
    QCommandLineOption Output{
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("write the new Makefile to FILE instead of standard output"),
        QStringLiteral("FILE")};
    QCommandLineOption Paste{
        QStringLiteral("paste"),
        QStringLiteral("make the output a text to paste at the PDP-11's shell\n"
                       "prompt: alone, the line \"cat >Makefile\" and the new\n"
                       "Makefile; =checked, the Makefile replaced only when its\n"
                       "sum checks out; =changes, only the group section, put\n"
                       "in place with ed and checked")};
    /// `--paste=FORM`, which the command line gives as `--paste-form=FORM`: Qt's parser knows
    /// no option whose value may be left out. Not in the help; `--paste` stands for it there.
    QCommandLineOption PasteForm{QStringLiteral("paste-form"), QString(), QStringLiteral("FORM")};
    QCommandLineOption FewestMoves{
        QStringLiteral("fewest-moves"),
        QStringLiteral("pack with an exact search for the fewest moved object\n"
                       "files that give a kernel the kernel accepts, instead of\n"
                       "the fixed rules")};
    QCommandLineOption TimeLimit{
        QStringLiteral("time-limit"),
        QStringLiteral("how long the search may take (default %1)")
            .arg(std::chrono::duration<double>(kDefaultSearchTime).count()),
        QStringLiteral("SECONDS")};
    QCommandLineOption Keep{
        QStringLiteral("keep"),
        QStringLiteral("keep the object files FILE,... in their groups, as a line\n"
                       "\"# ovlpack: keep FILE ...\" in the Makefile does; may be\n"
                       "given more than once"),
        QStringLiteral("FILE,...")};
    QCommandLineOption Report{
        QStringLiteral("report"),
        QStringLiteral("show every group's size, the moved object files, warnings\n"
                       "and a map of the overlays on standard error")};
    QCommandLineOption JsonReport{QStringLiteral("report-json"),
                                  QStringLiteral("the same as one JSON object on standard error")};
    QCommandLineOption Quiet{{QStringLiteral("q"), QStringLiteral("quiet")},
                             QStringLiteral("print no warnings and no hint on standard error\n"
                                            "(errors and the reports asked for still come)")};
    QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("show this help")};
    QCommandLineOption Version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("show the version")};

    /// The options that the help lists.
    QList<QCommandLineOption> All() const {
        return {Enlargement, Output,     Paste, FewestMoves, TimeLimit, Keep,
                Report,      JsonReport, Quiet, Help,        Version};
    }
};

const TCliOptionTable& CliOptionTable() {
    static const TCliOptionTable table;
    return table;
}

/// `arguments` with every `--paste=FORM` before "--" given as `--paste-form=FORM`.
QStringList WithPasteForm(QStringList arguments) {
    const QString withValue = QStringLiteral("--paste=");
    for (QString& argument : arguments) {
        if (argument == u"--")
            break;
        if (argument.startsWith(withValue))
            argument = QStringLiteral("--paste-form=") + argument.mid(withValue.size());
    }
    return arguments;
}

/// The lines of `option` in the help: its names and value at the left, then its description
/// in a column of its own, each line of it on a line of the help.
QString OptionHelp(const QCommandLineOption& option) {
    QString names = QStringLiteral("  ");
    const QStringList optionNames = option.names();
    if (optionNames.front().size() > 1)
        names += QStringLiteral("    ");
    for (const QString& name : optionNames)
        names +=
            name.size() == 1 ? u'-' + name + QStringLiteral(", ") : QStringLiteral("--") + name;
    if (!option.valueName().isEmpty())
        names += u' ' + option.valueName();
    if (option.names() == CliOptionTable().Paste.names())
        names += QStringLiteral("[=FORM]");
    constexpr int kDescriptionColumn = 26;
    const QString indent(kDescriptionColumn, u' ');
    // A long left part pushes the first line of the description to the right; the rest stays
    // in the column.
    QString help = names.leftJustified(kDescriptionColumn - 2) + QStringLiteral("  ");
    const QStringList lines = option.description().split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        help += (i == 0 ? QString() : indent) + lines[i] + u'\n';
    return help;
}

} // namespace

CliParse ParseCliArguments(const QStringList& arguments) {
    CliParse parse;
    CliOptions& options = parse.Options;

    const TCliOptionTable& table = CliOptionTable();
    QCommandLineParser parser;
    parser.addOptions(table.All());
    parser.addOption(table.PasteForm);
    // The parser skips the first argument, the program's name.
    if (!parser.parse(QStringList{QStringLiteral("ovlpack-cli")} + WithPasteForm(arguments))) {
        parse.Error = parser.errorText();
        return parse;
    }

    if (parser.isSet(table.Enlargement))
        options.Enlargement = parser.value(table.Enlargement);
    options.OutputPath = parser.value(table.Output);
    options.Paste = parser.isSet(table.Paste) || parser.isSet(table.PasteForm);
    options.FewestMoves = parser.isSet(table.FewestMoves);
    options.Report = parser.isSet(table.Report);
    options.JsonReport = parser.isSet(table.JsonReport);
    options.Quiet = parser.isSet(table.Quiet);
    options.Help = parser.isSet(table.Help);
    options.Version = parser.isSet(table.Version);
    if (options.Help || options.Version)
        return parse;

    if (parser.isSet(table.Output) && options.OutputPath.isEmpty()) {
        parse.Error = QStringLiteral("option --output needs a file name (\"-\" for standard "
                                     "output)");
        return parse;
    }
    if (parser.isSet(table.PasteForm)) {
        const QString form = parser.value(table.PasteForm);
        if (form == u"checked") {
            options.PasteForm = TPasteForm::Checked;
        } else if (form == u"changes") {
            options.PasteForm = TPasteForm::Changes;
        } else {
            parse.Error = FormatMessage(
                u"option --paste takes \"checked\" or \"changes\" after \"=\", not \"%s\"", {form});
            return parse;
        }
    }
    if (parser.isSet(table.TimeLimit)) {
        // Whole or decimal seconds, from a millisecond up to a day: digits with a decimal
        // point at most, and nothing around them, as strict as the enlargement.
        static const QRegularExpression plainDecimal(QStringLiteral("\\A[0-9]+(\\.[0-9]+)?\\z"));
        bool isNumber = plainDecimal.match(parser.value(table.TimeLimit)).hasMatch();
        const double seconds = isNumber ? parser.value(table.TimeLimit).toDouble(&isNumber) : 0;
        if (!isNumber || !(seconds >= 0.001 && seconds <= 86400)) {
            parse.Error = FormatMessage(u"option --time-limit needs a number of seconds from "
                                        u"0.001 to 86400, not \"%s\"",
                                        {parser.value(table.TimeLimit)});
            return parse;
        }
        options.TimeLimit = std::chrono::milliseconds(qRound64(seconds * 1000));
    }
    for (const QString& value : parser.values(table.Keep)) {
        const QStringList names = value.split(u',');
        if (std::any_of(names.cbegin(), names.cend(), [](const QString& name) {
                return name.isEmpty() || name.contains(u' ') || name.contains(u'\t');
            })) {
            parse.Error = FormatMessage(u"option --keep needs object file names separated by "
                                        u"commas, such as tty.o,ufs_namei.o, not \"%s\"",
                                        {value});
            return parse;
        }
        options.Keep += names;
    }
    const QStringList operands = parser.positionalArguments();
    if (operands.size() == 1) {
        options.CapturePath = operands[0];
        return parse;
    }
    if (operands.size() != 2) {
        parse.Error =
            QStringLiteral("expected MAKEFILE and SIZE_LISTING, or CAPTURE, got %1 operand(s)")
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
    QString usage = QStringLiteral("Usage: ") + CliSynopsis();
    usage += QStringLiteral(
        "\n"
        "   or: ovlpack-cli [options] CAPTURE\n"
        "\n"
        "Repacks the overlay groups of a 2.11BSD kernel Makefile so that BASE keeps within\n"
        "57344 bytes and every overlay within 8192 bytes, and writes the new Makefile.\n"
        "MAKEFILE is the kernel Makefile, SIZE_LISTING the output of \"size *.o\";\n"
        "one of them may be \"-\" for standard input. CAPTURE is one text that holds\n"
        "both, as the PDP-11's terminal shows the output of\n"
        "  cat Makefile; size *.o unix; nm -go *.o | grep ' T '; nm -g unix | grep _etext\n"
        "(\"-\" for standard input).\n"
        "\n"
        "Options:\n");
    for (const QCommandLineOption& option : CliOptionTable().All())
        usage += OptionHelp(option);
    return usage;
}
