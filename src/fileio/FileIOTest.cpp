#include "FileIO.h"
#include "QtTestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Local(const QString& path) {
    return QFile::encodeName(path);
}

mode_t ModeOf(const QString& path) {
    struct stat status {};
    ::lstat(Local(path).constData(), &status);
    return status.st_mode;
}

/// WriteWholeFile as the ordinary user nobody (when root; as the user the test runs as else).
TFileResult WriteAsOrdinaryUser(const QString& path, QByteArrayView bytes) {
    const OrdinaryUser user;
    return WriteWholeFile(Local(path), bytes);
}

/// A Makefile-sized text, far below any buffer of the I/O libraries.
const QByteArray kNewText = QByteArray("BASE=\tscb.o kern_clock.o \n").repeated(350);

} // namespace

class FileIOTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void replacesAndKeepsPermissions_data();
    void replacesAndKeepsPermissions();
    void refusesWhereTheFolderTakesNoTemporaryFile_data();
    void refusesWhereTheFolderTakesNoTemporaryFile();
    void newFileFollowsTheUmask();
    void failedWriteKeepsOldFileWhole();
    void reportsWhereItCannotCreate();
    void writesIntoFifoAndDevice();
    void replacesTheTargetOfASymbolicLink_data();
    void replacesTheTargetOfASymbolicLink();
    void readsWholeFileOrSaysWhy();
    void refusesWriteProtectedFile();
    void replacesFileWithTheLongestName_data();
    void replacesFileWithTheLongestName();
    void failsOnLinkLoopsAsRedirectionDoes_data();
    void failsOnLinkLoopsAsRedirectionDoes();
    void writesThroughOpenFileLinks_data();
    void writesThroughOpenFileLinks();
    void refusesEndlessInput();

private:
    QStringList FilesInDir() const {
        return QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    std::unique_ptr<QTemporaryDir> dir_;
};

void FileIOTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void FileIOTest::replacesAndKeepsPermissions_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("byOwner"); // replaced by nobody, who owns the file, instead of root
    QTest::newRow("read-only 0444, as root") << 0444 << false;
    QTest::newRow("executable 0755") << 0755 << false;
    QTest::newRow("private 0600") << 0600 << false;
    QTest::newRow("setuid 04755") << 04755 << false;
    QTest::newRow("setgid 02755") << 02755 << false;
    QTest::newRow("setuid and setgid 06750") << 06750 << false;
    // The kernel clears both bits when a process without CAP_FSETID writes the file, so they
    // are set once the data are on disk.
    QTest::newRow("setuid 04755, by its owner") << 04755 << true;
    QTest::newRow("setgid 02755, by its owner") << 02755 << true;
    QTest::newRow("setuid and setgid 06755, by its owner") << 06755 << true;
}

void FileIOTest::replacesAndKeepsPermissions() {
    QFETCH(int, mode);
    QFETCH(bool, byOwner);
    if ((mode & 0200) == 0 && ::geteuid() != 0)
        QSKIP("only root may replace a file without write permission");
    if (byOwner && ::geteuid() != 0)
        QSKIP("needs root to act as the owner nobody");
    const QString path = dir_->filePath(QStringLiteral("Makefile"));
    WriteBytes(path, "old\n");
    if (byOwner) {
        QCOMPARE(::chmod(Local(dir_->path()).constData(), 0777), 0);
        QCOMPARE(::chown(Local(path).constData(), OrdinaryUser::kNobody, OrdinaryUser::kNobody), 0);
    }
    QCOMPARE(::chmod(Local(path).constData(), mode_t(mode)), 0);

    const TFileResult result =
        byOwner ? WriteAsOrdinaryUser(path, kNewText) : WriteWholeFile(Local(path), kNewText);
    QVERIFY2(result, qPrintable(result.Reason));
    QCOMPARE(ReadBytes(path), kNewText);
    QCOMPARE(int(ModeOf(path) & 07777), mode);
    QCOMPARE(FilesInDir(), QStringList{QStringLiteral("Makefile")});
}

void FileIOTest::refusesWhereTheFolderTakesNoTemporaryFile_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder not writable") << 0755 << QString::fromLocal8Bit(std::strerror(EACCES));
    // Writable and sticky: the temporary file may be made, but not put in another's place.
    QTest::newRow("sticky folder, another user's file")
        << 01777 << QString::fromLocal8Bit(std::strerror(EPERM));
}

void FileIOTest::refusesWhereTheFolderTakesNoTemporaryFile() {
    QFETCH(int, folderMode);
    QFETCH(QString, reason);
    if (::geteuid() != 0)
        QSKIP("needs root to make a folder that nobody may not write");
    // A file that nobody may write, in a folder of root's: ">" would write it in place.
    const QString folder = dir_->path();
    QCOMPARE(::chmod(Local(folder).constData(), mode_t(folderMode)), 0);
    const QString path = dir_->filePath(QStringLiteral("Makefile"));
    WriteBytes(path, "old\n");
    QCOMPARE(::chmod(Local(path).constData(), 0666), 0);
    const TFileResult result = WriteAsOrdinaryUser(path, kNewText);
    QCOMPARE(result.Outcome, TFileResult::CannotOpen);
    QCOMPARE(result.Message, QStringLiteral("cannot replace %1: its folder %2 is not writable "
                                            "(%3); %1 is unchanged")
                                 .arg(path, folder, reason));
    QCOMPARE(ReadBytes(path), QByteArray("old\n"));
    QCOMPARE(FilesInDir(), QStringList{QStringLiteral("Makefile")});
}

void FileIOTest::newFileFollowsTheUmask() {
    const mode_t old = ::umask(027);
    const QString path = dir_->filePath(QStringLiteral("new"));
    const TFileResult result = WriteWholeFile(Local(path), "x");
    ::umask(old);
    QVERIFY(result);
    QCOMPARE(int(ModeOf(path) & 07777), 0640);
}

void FileIOTest::failedWriteKeepsOldFileWhole() {
    const QString path = dir_->filePath(QStringLiteral("Makefile"));
    const QByteArray old = "old Makefile\n";
    WriteBytes(path, old);
    TFileResult result;
    {
        const FileSizeLimit limit(4096);
        result = WriteWholeFile(Local(path), kNewText);
    }
    QCOMPARE(result.Outcome, TFileResult::CannotTransfer);
    QCOMPARE(result.Reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    QCOMPARE(ReadBytes(path), old);
    QCOMPARE(FilesInDir(), QStringList{QStringLiteral("Makefile")});
}

void FileIOTest::reportsWhereItCannotCreate() {
    const QString blocker = dir_->filePath(QStringLiteral("file"));
    WriteBytes(blocker, "x");
    const TFileResult result = WriteWholeFile(Local(blocker + QStringLiteral("/Makefile")), "x");
    QCOMPARE(result.Outcome, TFileResult::CannotOpen);
    QCOMPARE(result.Reason, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    QCOMPARE(ReadBytes(blocker), QByteArray("x"));

    QCOMPARE(WriteWholeFile(QByteArray(), "x").Outcome, TFileResult::CannotOpen);
}

void FileIOTest::writesIntoFifoAndDevice() {
    const QString fifo = dir_->filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(Local(fifo).constData(), 0600), 0);
    // A reader is there first, so that opening the FIFO for writing does not wait.
    const int reader = ::open(Local(fifo).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    const TFileResult result = WriteWholeFile(Local(fifo), kNewText);
    QVERIFY2(result, qPrintable(result.Reason));
    QByteArray received(kNewText.size() + 1, '\0');
    const ssize_t got = ::read(reader, received.data(), std::size_t(received.size()));
    ::close(reader);
    QCOMPARE(received.left(got), kNewText);
    QVERIFY(S_ISFIFO(ModeOf(fifo)));
    QCOMPARE(FilesInDir(), QStringList{QStringLiteral("fifo")});

    // A full device reports its reason and stays a device.
    const TFileResult full = WriteWholeFile("/dev/full", kNewText);
    QCOMPARE(full.Outcome, TFileResult::CannotTransfer);
    QCOMPARE(full.Reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    QVERIFY(S_ISCHR(ModeOf(QStringLiteral("/dev/full"))));
}

void FileIOTest::replacesTheTargetOfASymbolicLink_data() {
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("relative");
    QTest::newRow("to a file") << true << false;
    QTest::newRow("relative, to a file") << true << true;
    // The file the link names is made, as "cat >link" would make it.
    QTest::newRow("to nothing yet") << false << false;
    QTest::newRow("relative, to nothing yet") << false << true;
}

void FileIOTest::replacesTheTargetOfASymbolicLink() {
    QFETCH(bool, targetExists);
    QFETCH(bool, relative);
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("sub")));
    const QString target = dir_->filePath(QStringLiteral("sub/real"));
    const QString link = dir_->filePath(QStringLiteral("link"));
    if (targetExists)
        WriteBytes(target, "old\n");
    QVERIFY(::symlink(relative ? "sub/real" : Local(target).constData(), Local(link).constData()) ==
            0);
    QVERIFY(WriteWholeFile(Local(link), kNewText));
    QVERIFY(S_ISLNK(ModeOf(link)));
    QCOMPARE(ReadBytes(target), kNewText);
}

void FileIOTest::readsWholeFileOrSaysWhy() {
    // A name that is no UTF-8 is used byte for byte.
    const QByteArray latin1 = Local(dir_->path()) + "/lat\xe9.mk";
    const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "abc", 3), ssize_t(3));
    ::close(fd);
    QByteArray bytes;
    QVERIFY(ReadWholeFile(latin1, bytes));
    QCOMPARE(bytes, QByteArray("abc"));
    ::unlink(latin1.constData()); // QDir cannot name it to remove it

    const TFileResult missing = ReadWholeFile(Local(dir_->filePath(QStringLiteral("no"))), bytes);
    QCOMPARE(missing.Outcome, TFileResult::CannotOpen);
    QCOMPARE(missing.Reason, QString::fromLocal8Bit(std::strerror(ENOENT)));
    QCOMPARE(ReadWholeFile(Local(dir_->path()), bytes).Outcome, TFileResult::CannotTransfer);
}

void FileIOTest::refusesWriteProtectedFile() {
    // The folder is open to all: only the file's own mode may stop the write.
    QCOMPARE(::chmod(Local(dir_->path()).constData(), 0777), 0);
    const QString path = dir_->filePath(QStringLiteral("Makefile"));
    WriteBytes(path, "old\n");
    QCOMPARE(::chmod(Local(path).constData(), 0444), 0);
    const TFileResult result = WriteAsOrdinaryUser(path, kNewText);
    QCOMPARE(result.Outcome, TFileResult::CannotOpen);
    QCOMPARE(result.Reason, QString::fromLocal8Bit(std::strerror(EACCES)));
    QCOMPARE(ReadBytes(path), QByteArray("old\n"));
    QCOMPARE(int(ModeOf(path) & 07777), 0444);
    QCOMPARE(FilesInDir(), QStringList{QStringLiteral("Makefile")});
}

void FileIOTest::replacesFileWithTheLongestName_data() {
    QTest::addColumn<int>("length");
    QTest::newRow("240 bytes") << 240;
    QTest::newRow("241 bytes") << 241;
    QTest::newRow("255 bytes, the longest name") << 255;
}

void FileIOTest::replacesFileWithTheLongestName() {
    QFETCH(int, length);
    const QString name(length, u'm');
    const QString path = dir_->filePath(name);
    for (const bool exists : {false, true}) {
        const TFileResult result = WriteWholeFile(Local(path), exists ? kNewText : "new\n");
        QVERIFY2(result, qPrintable(result.Reason));
        QCOMPARE(FilesInDir(), QStringList{name});
    }
    QCOMPARE(ReadBytes(path), kNewText);
}

void FileIOTest::failsOnLinkLoopsAsRedirectionDoes_data() {
    QTest::addColumn<int>("links"); // a chain of this many links ends in a file
    QTest::addColumn<bool>("loop"); // the last link points back to the first instead
    QTest::newRow("two links to each other") << 2 << true;
    QTest::newRow("one link to itself") << 1 << true;
    QTest::newRow("a chain of 41 links") << 41 << false;
    QTest::newRow("a chain of 40 links is followed") << 40 << false;
}

void FileIOTest::failsOnLinkLoopsAsRedirectionDoes() {
    QFETCH(int, links);
    QFETCH(bool, loop);
    const QString file = dir_->filePath(QStringLiteral("file"));
    WriteBytes(file, "old\n");
    const auto link = [&](int i) { return dir_->filePath(QStringLiteral("l%1").arg(i)); };
    for (int i = 0; i < links; ++i) {
        const QString next = i + 1 < links ? link(i + 1) : loop ? link(0) : file;
        QCOMPARE(::symlink(Local(next).constData(), Local(link(i)).constData()), 0);
    }
    // What a redirection with ">" makes of it.
    const int fd = ::open(Local(link(0)).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int redirectionError = fd < 0 ? errno : 0;
    if (fd >= 0)
        ::close(fd);
    WriteBytes(file, "old\n");

    const TFileResult result = WriteWholeFile(Local(link(0)), kNewText);
    if (redirectionError) {
        QCOMPARE(result.Outcome, TFileResult::CannotOpen);
        QCOMPARE(result.Reason, QString::fromLocal8Bit(std::strerror(ELOOP)));
        QCOMPARE(ReadBytes(file), QByteArray("old\n"));
    } else {
        QVERIFY2(result, qPrintable(result.Reason));
        QCOMPARE(ReadBytes(file), kNewText);
    }
    for (int i = 0; i < links; ++i)
        QVERIFY(S_ISLNK(ModeOf(link(i))));
    QCOMPARE(FilesInDir().size(), links + 1);
}

void FileIOTest::writesThroughOpenFileLinks_data() {
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("/dev/fd, deleted file") << QByteArray("/dev/fd/") << true;
    QTest::newRow("/proc/self/fd, deleted file") << QByteArray("/proc/self/fd/") << true;
    QTest::newRow("/dev/fd, file") << QByteArray("/dev/fd/") << false;
}

void FileIOTest::writesThroughOpenFileLinks() {
    QFETCH(QByteArray, folder);
    QFETCH(bool, deleted);
    const QString path = dir_->filePath(QStringLiteral("gone.txt"));
    // Longer than the new text: what stands after it must go.
    WriteBytes(path, kNewText + kNewText);
    const int fd = ::open(Local(path).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    struct stat before {};
    QCOMPARE(::fstat(fd, &before), 0);
    if (deleted)
        QVERIFY(QFile::remove(path));

    const TFileResult result = WriteWholeFile(folder + QByteArray::number(fd), kNewText);
    QByteArray content(kNewText.size() * 2, '\0');
    const ssize_t got = ::pread(fd, content.data(), std::size_t(content.size()), 0);
    ::close(fd);
    QVERIFY2(result, qPrintable(result.Reason));
    QCOMPARE(content.left(got), kNewText);
    QCOMPARE(FilesInDir(), deleted ? QStringList() : QStringList{QStringLiteral("gone.txt")});
    if (!deleted) {
        struct stat after {};
        QCOMPARE(::stat(Local(path).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
    }
}

void FileIOTest::refusesEndlessInput() {
    QByteArray bytes;
    const TFileResult result = ReadWholeFile("/dev/zero", bytes);
    QCOMPARE(result.Outcome, TFileResult::TooLarge);
    QCOMPARE(result.Reason, QStringLiteral("larger than 64 MiB, the most that is read"));
    QVERIFY(bytes.isEmpty());

    // Exactly the limit is still read.
    const QString path = dir_->filePath(QStringLiteral("big"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(kMaxInputBytes));
    file.close();
    QVERIFY(ReadWholeFile(Local(path), bytes));
    QCOMPARE(bytes.size(), kMaxInputBytes);
    QVERIFY(file.resize(kMaxInputBytes + 1));
    QCOMPARE(ReadWholeFile(Local(path), bytes).Outcome, TFileResult::TooLarge);
}

QTEST_GUILESS_MAIN(FileIOTest)
#include "FileIOTest.moc"
