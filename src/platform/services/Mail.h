#pragma once
#include <string>
#include <vector>

namespace platform {

struct MailAttachment {
    std::string path;      // full path of the file
    std::string mimeType;  // "image/jpeg"
    std::string fileName;  // name shown to the recipient
};

struct Mail {
    std::string subject;
    std::string body;
    bool html = false;
    std::vector<std::string> to, cc, bcc;
    std::vector<MailAttachment> attachments;
};

// The message as a MIME document (multipart/mixed when it has attachments).
std::string toMime(const Mail& mail);

class MailComposer {
public:
    virtual ~MailComposer() = default;
    virtual bool available() const = 0;
    virtual void compose(const Mail& mail) = 0;
};

// Desktop: writes the message as a draft file and opens it with the system's
// mail program; available when the system names a program for mail drafts.
class DesktopMailComposer : public MailComposer {
public:
    explicit DesktopMailComposer(std::string draftsDir) : _dir(std::move(draftsDir)) {}
    bool available() const override;
    void compose(const Mail& mail) override;

private:
    std::string _dir;
};

// Tests and scripts: writes each message as 001.eml, 002.eml, ... into an outbox.
class OutboxMailComposer : public MailComposer {
public:
    explicit OutboxMailComposer(std::string outboxDir) : _dir(std::move(outboxDir)) {}
    void setAvailable(bool a) { _available = a; }
    bool available() const override { return _available; }
    void compose(const Mail& mail) override;
    int sent() const { return _count; }
    const Mail& last() const { return _last; }

private:
    std::string _dir;
    bool _available = true;
    int _count = 0;
    Mail _last;
};

}  // namespace platform
