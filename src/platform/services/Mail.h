#pragma once
#include <QByteArray>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class QObject;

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

class AlertDialog;

// The body as plain text: an HTML body's table rows become "label value" lines.
std::string plainBody(const Mail& mail);

// Writes a whole file at once (QSaveFile): all of it or, on failure, nothing.
bool writeFile(const QString& path, const QByteArray& data);

// Desktop: hands a mail with its attachments to the desktop's mail program
// (xdg-email), available when there is one. When the hand-off fails, the
// message is kept as a draft file and the parent is told where the draft and
// the attachments lie; nothing of the message goes anywhere else.
class DesktopMailComposer : public MailComposer {
public:
    DesktopMailComposer(std::string draftsDir, AlertDialog& alert);
    ~DesktopMailComposer() override;
    bool available() const override;
    void compose(const Mail& mail) override;
    // Hand-offs whose xdg-email has not ended yet.
    int handingOver() const;

    static constexpr const char* TITLE = "E-Mail";

private:
    // Keeps the message as a draft; its file name, or empty when it could not be written.
    std::string keepDraft(const Mail& mail) const;
    void tell(const std::string& problem, const std::string& draft, const std::string& attachmentPlaces) const;

    std::string _dir;
    AlertDialog& _alert;
    std::unique_ptr<QObject> _running;  // parent of the running hand-offs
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
