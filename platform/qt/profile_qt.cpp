/*
 * Keeps named settings in an INI file below the folder given to the constructor, with texts taken
 * and returned as UTF-8. Reads go through Store::Read; writes check both names and then resolve
 * the key through Store::Key, so an entry is found again in whatever case it is asked for. A write
 * that passes the check ends in a sync and returns whether QSettings reports no error. The recent
 * files are numbered entries of one section, read back through GetString.
 */
#include "platform/profile.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qv {

namespace {

QString Q(const std::string& text)
{
    // The length goes along, so a zero byte inside the text does not end it.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string S(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A slash in a name would add a level to the key: "a/b" with "c" and "a" with "b/c" would both
// become a/b/c.
bool NameAllowed(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

struct Profile::Store {
    explicit Store(const QString& file) : settings(file, QSettings::IniFormat) {}

    // Names are matched without regard to case, as in the registry: an entry
    // keeps the spelling it was first written with.
    QString Key(const std::string& section, const std::string& entry) const
    {
        QString key = Q(section) + QLatin1Char('/') + Q(entry);
        // The exact spelling is tried first, because the search below walks through the keys of
        // the whole file.
        if (settings.contains(key))
            return key;
        const QStringList keys = settings.allKeys();
        for (const QString& existing : keys) {
            if (existing.compare(key, Qt::CaseInsensitive) == 0)
                return existing;
        }
        // Nothing matches: a write creates the entry as spelled here, a read finds nothing.
        return key;
    }

    // The stored value of an entry; invalid when a name is not allowed or
    // the entry is missing.
    QVariant Read(const std::string& section, const std::string& entry) const
    {
        if (!NameAllowed(section) || !NameAllowed(entry))
            return QVariant();
        return settings.value(Key(section, entry));
    }

    bool Sync()
    {
        settings.sync();
        return settings.status() == QSettings::NoError;
    }

    QSettings settings;
};

// The store opens path_, so path_ must be declared before store_ in the class; members are
// initialised in that order.
Profile::Profile(const std::string& configFolder)
    : path_(configFolder + "/" + kProfileKey + "/" + kProfileName + ".ini"),
      store_(std::make_unique<Store>(Q(path_)))
{
}

Profile::~Profile()
{
    store_->Sync();
}

std::string Profile::GetString(const std::string& section, const std::string& entry,
                               const std::string& fallback) const
{
    QVariant value = store_->Read(section, entry);
    // An entry stored with an empty text is valid and gives that empty text, not the fallback.
    if (!value.isValid())
        return fallback;
    // An unquoted text with commas, written by hand, reads as a list.
    if (value.userType() == QMetaType::QStringList)
        return S(value.toStringList().join(QStringLiteral(", ")));
    return S(value.toString());
}

int Profile::GetInt(const std::string& section, const std::string& entry, int fallback) const
{
    QVariant value = store_->Read(section, entry);
    if (!value.isValid())
        return fallback;
    bool ok = false;
    // " 42 " gives 42; "12abc" or a number too large for an int gives the fallback.
    int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : fallback;
}

bool Profile::WriteString(const std::string& section, const std::string& entry, const std::string& value)
{
    if (!NameAllowed(section) || !NameAllowed(entry))
        return false;
    store_->settings.setValue(store_->Key(section, entry), Q(value));
    return store_->Sync();
}

bool Profile::WriteInt(const std::string& section, const std::string& entry, int value)
{
    if (!NameAllowed(section) || !NameAllowed(entry))
        return false;
    store_->settings.setValue(store_->Key(section, entry), value);
    return store_->Sync();
}

bool Profile::RemoveEntry(const std::string& section, const std::string& entry)
{
    if (!NameAllowed(section) || !NameAllowed(entry))
        return false;
    store_->settings.remove(store_->Key(section, entry));
    return store_->Sync();
}

RecentFileList Profile::LoadRecentFiles(std::size_t capacity) const
{
    std::vector<std::string> files;
    // Numbers start at 1, as SaveRecentFiles writes them, and a gap does not end the loop.
    for (std::size_t i = 1; i <= capacity; ++i)
        files.push_back(GetString(kRecentFileSection, kRecentFileEntry + std::to_string(i)));
    RecentFileList list(capacity);
    list.Assign(files);
    return list;
}

bool Profile::SaveRecentFiles(const RecentFileList& list)
{
    QSettings& settings = store_->settings;
    // Without this a shorter list would leave old entries behind: three files saved over five
    // would keep numbers 4 and 5.
    settings.remove(Q(kRecentFileSection));
    settings.beginGroup(Q(kRecentFileSection));
    for (std::size_t i = 0; i < list.Count(); ++i)
        settings.setValue(Q(kRecentFileEntry + std::to_string(i + 1)), Q(list.File(i)));
    // The group is a prefix to every key used on these shared settings, so it must be closed
    // before Key is used again.
    settings.endGroup();
    return store_->Sync();
}

}  // namespace qv
