#pragma once

#include <map>
#include <string>

namespace zad::localroom
{

// What the room keeps for each player (by login name) across its restarts: the options the client
// stored (CustomOptionsQuery 'I') and the notification preferences (ChangeNotificationDetails),
// in one file of the room's data folder, written whole after every change. Not thread-safe: the
// room holds its lock around it.
class CKeptPlayerOptions
{
public:
    static constexpr const char* kFileName = "player-options.txt";
    // A file larger than this is not read (the room then starts with nothing kept).
    static constexpr long long kMaxFileBytes = 4 * 1024 * 1024;

    struct NotificationChoice
    {
        std::string language;
        bool info = false;
        bool system = false;
    };

    // `folder` empty: nothing is read or written, the options last for the room's life.
    explicit CKeptPlayerOptions(std::string folder);

    // The player's stored options (made empty on first use).
    std::map<std::string, std::string>& options(const std::string& login) { return m_options[login]; }
    // The player's stored options as they stand, empty for a player who stored none.
    std::map<std::string, std::string> storedOptions(const std::string& login) const
    {
        const auto found = m_options.find(login);
        return found != m_options.end() ? found->second : std::map<std::string, std::string>();
    }
    // Null when the player never chose.
    const NotificationChoice* notificationChoice(const std::string& login) const;
    void setNotificationChoice(const std::string& login, const NotificationChoice& choice);

    // Writes the file (a fresh one renamed over the old); false when it could not be written.
    bool save() const;

private:
    void load();

    std::string m_folder;
    std::map<std::string, std::map<std::string, std::string>> m_options;
    std::map<std::string, NotificationChoice> m_choices;
};

}  // namespace zad::localroom
