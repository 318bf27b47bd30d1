#include "SyntheticKernel.h"

#include "FileIO.h"
#include "MakefileReader.h"
#include "MakefileU.h"
#include "RequestSteps.h"
#include "SizeListing.h"

namespace {

/// The name of copy `k` of `name`: "kern_clock.o", "kern_clock_1.o", ...
QString CopyName(const QString& name, int k) {
    if (k == 0)
        return name;
    QString copy = name;
    return copy.insert(copy.lastIndexOf(u'.'), u'_' + QString::number(k));
}

/// The line of `size *.o` for an object file of `size` bytes of text.
QString ListingLine(const QString& name, int size) {
    return QStringLiteral("%1\t0\t0\t%1\t%2\t%3\n").arg(size).arg(size, 0, 16).arg(name);
}

/// The text of an example file; the bench stops when it cannot be read.
QString ExampleText(const char* name) {
    const QString path = QStringLiteral(OVLPACK_EXAMPLES_DIR "/") + QString::fromLatin1(name);
    std::string bytes;
    if (const TFileResult result = ReadWholeFile(path.toLocal8Bit().toStdString(), bytes); !result)
        qFatal("cannot read %s: %s", qPrintable(path), result.Reason.c_str());
    return QString::fromStdString(bytes);
}

/// A kernel Makefile written group by group, with the size listing of its object files. It
/// starts with the CONF group, which holds scb.o.
class GroupSection {
public:
    GroupSection() {
        Add(QStringLiteral("CONF"),
            {{QStringLiteral("conf.o"), 2000}, {QStringLiteral("scb.o"), 600}});
    }

    /// Appends the group line "NAME=\t<files>" and the files' sizes.
    void Add(const QString& name, const QList<std::pair<QString, int>>& files) {
        lines_ += name + u'=';
        for (const auto& file : files) {
            lines_ += u'\t' + file.first;
            listing_ += ListingLine(file.first, file.second);
        }
        lines_ += u'\n';
    }

    KernelTexts Texts() const {
        return {QStringLiteral("# synthetic kernel\n") + lines_ +
                    QStringLiteral("KERNOBJ=\t${CONF} ${BASE}\nall: unix\n"),
                QStringLiteral("text\tdata\tbss\tdec\thex\n") + listing_};
    }

private:
    QString lines_;
    QString listing_;
};

} // namespace

KernelTexts ExampleKernel() {
    return {ExampleText("Makefile"), ExampleText("size.txt")};
}

KernelTexts ScaledKernel(const KernelTexts& example, int scale, int namesPerLine,
                         int minimumLines) {
    TMakefile model;
    ParseMakefile(model, SplitLines(example.Makefile));
    ParseSizeListing(model, SplitLines(example.Listing));

    TextLines groupLines;
    QString listing = QStringLiteral("text\tdata\tbss\tdec\thex\n");
    for (const auto& overlay : model.Overlays) {
        QStringList names;
        for (const TObjectFile* objectFile : overlay->ObjectFiles) {
            // The copies share the size; the first ones take the remainder.
            for (int k = 0; k < scale; ++k) {
                const qint32 size =
                    objectFile->TextSize / scale + (k < objectFile->TextSize % scale);
                const QString name = CopyName(objectFile->Name, k);
                names.append(name);
                listing += ListingLine(name, size);
            }
        }
        QString line = overlay->Name + u'=';
        for (qsizetype i = 0; i < names.size(); ++i) {
            line += u'\t' + names[i];
            if ((i + 1) % namesPerLine == 0 && i + 1 < names.size()) {
                groupLines.append(line + QStringLiteral(" \\"));
                line.clear();
            }
        }
        groupLines.append(line);
    }

    TextLines lines = model.HeadLines;
    const qsizetype total = lines.size() + groupLines.size() + model.TailLines.size();
    for (qsizetype i = total; i < minimumLines; ++i)
        lines.append(QStringLiteral("# padding line %1 of a long head").arg(i));
    lines += groupLines;
    lines += model.TailLines;
    return {JoinLines(lines, u"\n"), listing};
}

KernelTexts ManyBaseGroups(int groups) {
    GroupSection section;
    for (int g = 0; g < groups; ++g)
        section.Add(QStringLiteral("BASE"), {{QStringLiteral("b%1.o").arg(g), 1000}});
    return section.Texts();
}

KernelTexts SpillingGroups(int groups) {
    GroupSection section;
    section.Add(QStringLiteral("BASE"), {{QStringLiteral("base.o"), 40000}});
    // 9024 bytes each: the 4000-byte file leaves and no over-full group can take it.
    for (int g = 0; g < groups; ++g)
        section.Add(QStringLiteral("OV1"), {{QStringLiteral("a%1.o").arg(g), 5000},
                                            {QStringLiteral("b%1.o").arg(g), 4000}});
    // 128 bytes each: room for two of them.
    for (int g = 0; g < groups / 2; ++g)
        section.Add(QStringLiteral("OV2"), {{QStringLiteral("c%1.o").arg(g), 100}});
    return section.Texts();
}

KernelTexts ManySmallGroups(int groups) {
    GroupSection section;
    section.Add(QStringLiteral("BASE"), {{QStringLiteral("base.o"), 45000}});
    for (int g = 0; g < groups; ++g)
        section.Add(QStringLiteral("OV1"), {{QStringLiteral("f%1.o").arg(g), 1000}});
    return section.Texts();
}
