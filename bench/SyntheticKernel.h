#pragma once

#include <string>

/// A kernel Makefile and its size listing, as texts (UTF-8).
struct KernelTexts {
    std::string Makefile;
    std::string Listing;
};

/// The example kernel grown `scale` times: every object file of the group section becomes
/// `scale` object files (the first keeps its name, so scb.o stays scb.o) that share its text
/// size, so every group sums to what it did and the packer meets the same situation; the
/// listing has a line for each. `namesPerLine` object files stand on each group line.
/// `minimumLines` pads the head with comment lines up to that many lines in all.
KernelTexts ScaledKernel(const KernelTexts& example, int scale, int namesPerLine = 8,
                         int minimumLines = 0);

/// The example kernel of the project, read from its files.
KernelTexts ExampleKernel();

/// A kernel of `groups` groups that are all `BASE`, each with one object file: the writer and
/// the report measure every one of them against `CONF`.
KernelTexts ManyBaseGroups(int groups);

/// A kernel of `groups` over-full overlays, each of which must send one object file past all
/// the others to one of the half as many overlays with room that follow them.
KernelTexts SpillingGroups(int groups);

/// A kernel of `groups` overlays of one object file each, none over-full.
KernelTexts ManySmallGroups(int groups);
