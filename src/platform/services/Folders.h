#pragma once
#include <string>

namespace platform {

// Where the app keeps its files: the app-private storage folder (database,
// pictures, small stores) and the user's documents folder (mail attachments,
// exports). Both exist once constructed.
class Folders {
public:
    Folders(std::string privateDir, std::string documentsDir);
    // The platform's standard locations, each replaced by an override when given.
    static Folders standard(const std::string& privateOverride, const std::string& documentsOverride);
    // The private folder `standard` picks, without creating anything.
    static std::string standardPrivateDir(const std::string& privateOverride);

    const std::string& privateDir() const { return _private; }
    const std::string& documentsDir() const { return _documents; }
    std::string privatePath(const std::string& fileName) const;
    std::string documentsPath(const std::string& fileName) const;

private:
    std::string _private;
    std::string _documents;
};

}  // namespace platform
