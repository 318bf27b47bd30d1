#include "SyntheticKernel.h"

#include "MakefileU.h"

#include <QFile>

namespace {

QString ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

/// The name of copy `k` of `name`: "kern_clock.o", "kern_clock_1.o", ...
QString CopyName(const QString& name, int k) {
    if (k == 0)
        return name;
    QString copy = name;
    return copy.insert(copy.lastIndexOf(u'.'), u'_' + QString::number(k));
}

} // namespace

KernelTexts ExampleKernel() {
    return {ReadFile(QStringLiteral(OVLPACK_EXAMPLES_DIR "/Makefile")),
            ReadFile(QStringLiteral(OVLPACK_EXAMPLES_DIR "/size.txt"))};
}

KernelTexts ScaledKernel(const KernelTexts& example, int scale, int namesPerLine,
                         int minimumLines) {
    TMakefile model;
    model.ParseMakefile(SplitLines(example.Makefile));
    model.ParseSizeListing(SplitLines(example.Listing));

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
                listing +=
                    QStringLiteral("%1\t0\t0\t%1\t%2\t%3\n").arg(size).arg(size, 0, 16).arg(name);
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
