#include "SyntheticKernel.h"

#include "Examples.h"
#include "Exception.h"
#include "MakefileReader.h"
#include "MakefileU.h"
#include "RequestSteps.h"
#include "SizeListing.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

/// The name of copy `k` of `name`: "kern_clock.o", "kern_clock_1.o", ...
std::string CopyName(const std::string& name, int k) {
    if (k == 0)
        return name;
    std::string copy = name;
    return copy.insert(copy.rfind('.'), FormatMessage("_%d", {k}));
}

/// The line of `size *.o` for an object file of `size` bytes of text.
std::string ListingLine(const std::string& name, int size) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", unsigned(size));
    const std::string decimal = std::to_string(size);
    return decimal + "\t0\t0\t" + decimal + '\t' + hex + '\t' + name + '\n';
}

/// A kernel Makefile written group by group, with the size listing of its object files. It
/// starts with the CONF group, which holds scb.o.
class GroupSection {
public:
    GroupSection() { Add("CONF", {{"conf.o", 2000}, {"scb.o", 600}}); }

    /// Appends the group line "NAME=\t<files>" and the files' sizes.
    void Add(const std::string& name, const std::vector<std::pair<std::string, int>>& files) {
        lines_ += name + '=';
        for (const auto& file : files) {
            lines_ += '\t' + file.first;
            listing_ += ListingLine(file.first, file.second);
        }
        lines_ += '\n';
    }

    KernelTexts Texts() const {
        return {"# synthetic kernel\n" + lines_ + "KERNOBJ=\t${CONF} ${BASE}\nall: unix\n",
                "text\tdata\tbss\tdec\thex\n" + listing_};
    }

private:
    std::string lines_;
    std::string listing_;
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
    std::string listing = "text\tdata\tbss\tdec\thex\n";
    for (const auto& overlay : model.Overlays) {
        std::vector<std::string> names;
        for (const TObjectFile* objectFile : overlay->ObjectFiles) {
            // The copies share the size; the first ones take the remainder.
            for (int k = 0; k < scale; ++k) {
                const std::int32_t size =
                    objectFile->TextSize / scale + (k < objectFile->TextSize % scale);
                const std::string name = CopyName(objectFile->Name, k);
                names.push_back(name);
                listing += ListingLine(name, size);
            }
        }
        std::string line = overlay->Name + '=';
        for (std::size_t i = 0; i < names.size(); ++i) {
            line += '\t' + names[i];
            if ((i + 1) % std::size_t(namesPerLine) == 0 && i + 1 < names.size()) {
                groupLines.push_back(line + " \\");
                line.clear();
            }
        }
        groupLines.push_back(line);
    }

    TextLines lines = model.HeadLines;
    const std::ptrdiff_t total =
        std::ssize(lines) + std::ssize(groupLines) + std::ssize(model.TailLines);
    for (std::ptrdiff_t i = total; i < minimumLines; ++i)
        lines.push_back(FormatMessage("# padding line %d of a long head", {i}));
    lines.insert(lines.end(), groupLines.begin(), groupLines.end());
    lines.insert(lines.end(), model.TailLines.begin(), model.TailLines.end());
    return {JoinLines(lines, "\n"), listing};
}

KernelTexts ManyBaseGroups(int groups) {
    GroupSection section;
    for (int g = 0; g < groups; ++g)
        section.Add("BASE", {{FormatMessage("b%d.o", {g}), 1000}});
    return section.Texts();
}

KernelTexts SpillingGroups(int groups) {
    GroupSection section;
    section.Add("BASE", {{"base.o", 40000}});
    // 9024 bytes each: the 4000-byte file leaves and no over-full group can take it.
    for (int g = 0; g < groups; ++g)
        section.Add("OV1",
                    {{FormatMessage("a%d.o", {g}), 5000}, {FormatMessage("b%d.o", {g}), 4000}});
    // 128 bytes each: room for two of them.
    for (int g = 0; g < groups / 2; ++g)
        section.Add("OV2", {{FormatMessage("c%d.o", {g}), 100}});
    return section.Texts();
}

KernelTexts ManySmallGroups(int groups) {
    GroupSection section;
    section.Add("BASE", {{"base.o", 45000}});
    for (int g = 0; g < groups; ++g)
        section.Add("OV1", {{FormatMessage("f%d.o", {g}), 1000}});
    return section.Texts();
}
