#include "toolkit/SequentialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tk {

struct SequentialFiles::OpenFile {
    Mode mode = Mode::Input;
    std::string path;
    QFile input;
    // Output goes to a temporary beside the file and replaces the file when
    // closed. The temporary's name is fixed, so that one left by a write that
    // was killed is cleared away by the next write instead of lying about for
    // good, as the randomly named ones of QSaveFile would.
    QFile output;
    QString target;
    std::vector<char> buffer;
    std::size_t pos = 0;
    std::size_t end = 0;
    bool exhausted = false;
    bool failed = false;

    // The next byte without taking it, or -1 at the end of the file.
    int peek()
    {
        if (pos == end && !exhausted) {
            const qint64 n = input.read(buffer.data(), static_cast<qint64>(buffer.size()));
            if (n <= 0)
                exhausted = true;
            pos = 0;
            end = n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        return pos < end ? static_cast<unsigned char>(buffer[pos]) : -1;
    }
    void take() { ++pos; }

    ~OpenFile()
    {
        if (output.isOpen()) {
            output.close();
            output.remove();
        }
    }
};

namespace {

QString temporaryFor(const QString& target)
{
    const QFileInfo info(target);
    // One name whatever the case of the file's, as the file is found that way.
    return info.dir().filePath("." + info.fileName().toLower() + ".tmp");
}

}  // namespace

SequentialFiles::SequentialFiles() = default;
SequentialFiles::~SequentialFiles() = default;

std::string SequentialFiles::resolve(const std::string& path)
{
    const QFileInfo wanted(QString::fromStdString(path));
    const QDir dir = wanted.absoluteDir();
    QStringList matches;
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name.compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
            matches << name;
    if (matches.isEmpty())
        return path;
    // The same choice whichever spelling asked, so writer and readers agree,
    // also when two spellings of the name lie side by side.
    std::sort(matches.begin(), matches.end());
    if (matches.first() == wanted.fileName())
        return path;
    return dir.filePath(matches.first()).toStdString();
}

SequentialFiles::Status SequentialFiles::open(int number, const std::string& path, Mode mode)
{
    if (files_.count(number))
        return {false, false, "file number " + std::to_string(number) + " is already open"};
    auto file = std::make_unique<OpenFile>();
    file->mode = mode;
    file->path = resolve(path);
    const QString name = QString::fromStdString(file->path);
    const QFileInfo info(name);
    if (mode == Mode::Input) {
        if (!info.exists())
            return {false, true, "the file does not exist"};
        if (info.isDir())
            return {false, false, "it is a folder, not a file"};
        file->input.setFileName(name);
        if (!file->input.open(QIODevice::ReadOnly))
            return {false, false, file->input.errorString().toStdString()};
        file->buffer.resize(64 * 1024);
    } else {
        if (info.isDir())
            return {false, false, "it is a folder, not a file"};
        // Through a link the file it points to is replaced, not the link.
        file->target = info.isSymLink() ? info.symLinkTarget() : name;
        file->output.setFileName(temporaryFor(file->target));
        // A killed write's temporary may carry a read-only record's permissions.
        QFile::remove(file->output.fileName());
        if (!file->output.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {false, false, file->output.errorString().toStdString()};
        if (QFileInfo::exists(file->target))
            file->output.setPermissions(QFileInfo(file->target).permissions());
    }
    files_[number] = std::move(file);
    return {};
}

bool SequentialFiles::eof(int number)
{
    auto it = files_.find(number);
    if (it == files_.end() || it->second->mode != Mode::Input)
        return true;
    return it->second->peek() < 0;
}

namespace {

bool isBlank(int c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// [+-] digits [. digits] [e [+-] digits], with a digit before or after the point.
bool isDecimal(const std::string& t)
{
    std::size_t i = 0, n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < n && isDigit(t[i]); ++i)
        ++digits;
    if (i < n && t[i] == '.')
        for (++i; i < n && isDigit(t[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        const std::size_t start = i;
        while (i < n && isDigit(t[i]))
            ++i;
        if (i == start)
            return false;
    }
    return i == n;
}

Variant valueOf(std::string text, bool cut)
{
    if (text.empty())
        return {};
    if (!cut && isDecimal(text)) {
        // from_chars takes no '+' and, unlike strtod, ignores the locale.
        const char* first = text.data() + (text[0] == '+' ? 1 : 0);
        double n = 0;
        const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), n);
        if (ec == std::errc() && std::isfinite(n))
            return Variant(n);
    }
    return Variant::fromText(std::move(text));
}

}  // namespace

Variant SequentialFiles::input(int number)
{
    auto it = files_.find(number);
    if (it == files_.end() || it->second->mode != Mode::Input)
        return {};
    OpenFile& f = *it->second;

    while (isBlank(f.peek()))
        f.take();
    std::string text;
    bool cut = false;
    int c;
    while ((c = f.peek()) >= 0 && c != ',' && c != '\r' && c != '\n') {
        if (text.size() < kMaxValueLength)
            text.push_back(static_cast<char>(c));
        else
            cut = true;
        f.take();
    }
    if (c == ',' || c == '\n') {
        f.take();
    } else if (c == '\r') {
        f.take();
        if (f.peek() == '\n')
            f.take();
    }
    while (!text.empty() && isBlank(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return valueOf(std::move(text), cut);
}

void SequentialFiles::printNumber(int number, std::int16_t value)
{
    auto it = files_.find(number);
    if (it == files_.end() || it->second->mode != Mode::Output)
        return;
    const std::string line = (value >= 0 ? " " : "") + std::to_string(value) + "\r\n";
    if (it->second->output.write(line.data(), static_cast<qint64>(line.size())) != static_cast<qint64>(line.size()))
        it->second->failed = true;
}

SequentialFiles::Status SequentialFiles::close(int number)
{
    auto it = files_.find(number);
    if (it == files_.end())
        return {};
    std::unique_ptr<OpenFile> file = std::move(it->second);
    files_.erase(it);
    if (file->mode == Mode::Input)
        return {};
    QFile& output = file->output;
    if (file->failed || !output.flush())
        return {false, false, output.errorString().toStdString()};
#ifdef Q_OS_UNIX
    // On the disk before it takes the file's place, or a power cut soon after
    // could leave an empty record where the old one was.
    if (::fsync(output.handle()) != 0)
        return {false, false, std::error_code(errno, std::generic_category()).message()};
#endif
    output.close();
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(output.fileName().toStdU16String()),
                            std::filesystem::path(file->target.toStdU16String()), error);
    if (error) {
        output.remove();
        return {false, false, error.message()};
    }
    return {};
}

}  // namespace tk
