#pragma once

#include "TextLines.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

/// One object file named in the Makefile's group section.
struct TObjectFile {
    /// Size of the text segment in bytes, from the size listing; 0 until that is read.
    qint32 TextSize = 0;
    /// The word exactly as the Makefile writes it, such as "kern_clock.o".
    QString Name;
    /// Whether the packer may still choose this file to leave its group.
    bool Movable = false;
};

/// One group of object files (`CONF`, `NCONF`, `BASE`, `OV1` ...) with its size limits.
class TOverlay {
public:
    /// A group named `name` with no object files; its name alone decides the limits.
    /// Raises "\"<name>\" is not a valid overlay name!" for a name that is none of
    /// "CONF", "NCONF", "BASE" or a name beginning with "OV".
    explicit TOverlay(const QString& name);

    TOverlay(const TOverlay&) = delete;
    TOverlay& operator=(const TOverlay&) = delete;

    /// The sum of the text sizes of the group's own object files; 0 when it has none.
    qint64 SumOfSizes() const;

    QString Name;
    /// The group's object files, in order; the makefile owns them.
    QList<TObjectFile*> ObjectFiles;
    /// Whether the packer checks the group's limits and moves object files out of it or in.
    bool Packable = false;
    /// The effective size that the packer keeps, where it can, when it moves files out.
    qint32 MinSize = 0;
    /// The largest effective size that the group may have.
    qint32 MaxSize = 0;
};

/// Limits of the overlaid 2.11BSD kernel on the PDP-11.
inline constexpr qint32 kBaseMinSize = 49152; // 48 KiB: the kernel refuses a smaller base
inline constexpr qint32 kBaseMaxSize = 57344; // 56 KiB
inline constexpr qint32 kOverlayMaxSize = 8192;
inline constexpr int kMaxOverlayNumber = 15;

/// One kernel Makefile: the lines around the group section, the groups with their object
/// files, and the enlargement of the linked `unix.o` over `BASE` plus `CONF`.
class TMakefile {
public:
    TMakefile() = default;
    TMakefile(const TMakefile&) = delete;
    TMakefile& operator=(const TMakefile&) = delete;

    /// Empties the model: lines, groups and object files go, `Enlargement` becomes 0.
    void Clear();

    /// The last object file named `name`; none, or raises "Object file \"<name>\" not found"
    /// when `mustExist` is set.
    TObjectFile* FindObjectFile(const QString& name, bool mustExist) const;

    /// The last group named `name`; none, or raises "Overlay \"<name>\" not found" when
    /// `mustExist` is set.
    TOverlay* FindOverlay(const QString& name, bool mustExist) const;

    /// The size that every limit test uses: the group's sum, for `BASE` plus the sum of `CONF`
    /// and `Enlargement`, then rounded by (S + 63) / 64 * 64, truncating towards zero.
    /// Raises "Overlay \"CONF\" not found" for `BASE` when there is no `CONF` group.
    qint64 EffectiveSize(const TOverlay& overlay) const;

    /// Empties the model and reads the Makefile `lines` into it: head lines, groups with
    /// their object files, tail lines. Raises on a line it cannot read.
    void ParseMakefile(const TextLines& lines);

    /// Sets the text size of every object file that the `size` listing `lines` names.
    /// Raises when the size of a named object file is no whole number.
    void ParseSizeListing(const TextLines& lines);

    /// Moves object files out of every over-full packable group into later groups or new
    /// groups until every group keeps within its maximum. Raises when that is impossible.
    /// The files it moves and the choices it makes are those of ChooseObjectToMove,
    /// MoveObjectFile and NewOverlayName applied one move at a time.
    void PackOverlays();

    /// The object file that should leave the over-full group `overlay`; none when the group
    /// holds no movable object file.
    TObjectFile* ChooseObjectToMove(const TOverlay& overlay) const;

    /// The lowest of "OV1" ... "OV15" that no group bears. Raises when all are in use.
    QString NewOverlayName() const;

    /// Takes `objectFile` out of `from` and appends it to `to`. Raises when it is not in
    /// `from` or already in `to`.
    void MoveObjectFile(TObjectFile* objectFile, TOverlay& from, TOverlay& to);

    /// Appends the model as a Makefile text to `lines`: head lines, every group's assignment
    /// lines and size comments, tail lines.
    void WriteMakefile(TextLines& lines) const;

    /// The lines before the group section, as read.
    TextLines HeadLines;
    /// The groups in Makefile order; groups added by the packer follow at the end.
    std::vector<std::unique_ptr<TOverlay>> Overlays;
    /// The lines from the end of the group section on, as read.
    TextLines TailLines;
    /// Every object file of the group section in reading order; owns them.
    std::vector<std::unique_ptr<TObjectFile>> ObjectFiles;
    /// Bytes by which the linked `unix.o` is larger than `BASE` plus `CONF`.
    qint32 Enlargement = 0;

private:
    /// A sum rounded as effective sizes are: (S + 63) / 64 * 64, truncating towards zero.
    static qint64 RoundedSize(qint64 sum);

    class PackingSizes;
    class GroupBeingPacked;

    /// Puts `objectFile`, which leaves the group at `position`, into the first later packable
    /// group that has room for it; false when none has.
    bool MoveToLaterGroup(TObjectFile* objectFile, std::size_t position, PackingSizes& sizes);
    /// Puts `objectFile`, which leaves the group at `position`, into a new group appended at
    /// the end, if it fits into an empty one; false when it does not.
    bool MoveToNewGroup(TObjectFile* objectFile, std::size_t position, PackingSizes& sizes);
};
