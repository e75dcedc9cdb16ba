// The approval e-mail of a purchase order: one queued e-mail per approver marked for e-mail
// approval, with the order's approval sheet as a PDF copied into the document repository by
// the connector, and the approval the order then awaits from him. Each approver's e-mail is
// first kept in the account's deleted-items box, so the mail service leaves it alone, and moved
// to the outbox with its awaited approval in one transaction once its attachment is in the
// repository; a failed copy takes the e-mail and its attachment row back out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace purchasing::buy_orders::approval_mail {

// The two placeholders template authors write where the approval and project links go.
inline constexpr const char* kApprovalLink = "http://link.aprovacao.pedido";
inline constexpr const char* kProjectLink = "http://link.projeto.pedido";

struct Approver {
  std::string address, user_key;
};
std::vector<Approver> approvers(db::Connection& conn);

// What the e-mail of an order says and where it goes.
struct MailSettings {
  std::string pool, mail_template, account, url_pattern, project_url;
};
struct OrderMail {
  std::string number, supplier, company, subject, body_template, repository_unit;
  long project = 0;
};
OrderMail order_mail(db::Connection& conn, const std::string& order_key,
                     const MailSettings& settings);

// "ABCDEFG" gives "AGBFC": first, last, second, next-to-last ... letters, zero-filled.
std::string file_code(const std::string& database_upper);
// The approver's link: the order key, the user's key and the approver's, "#" written as "%23".
std::string approval_link(const std::string& pattern, const std::string& order_key,
                          const std::string& user_key, const std::string& database,
                          const std::string& approver_key);
// The body with the order's texts, the link, the memo and, in the group's databases, the
// project link or its removal.
std::string body(const OrderMail& mail, const std::string& link, const std::string& memo,
                 const std::string& database_upper, const std::string& project_url,
                 const std::string& session_id);
// "#3:\ANEXOS DE EMAIL\ID-CONTA-2\ID-MSG-57\".
std::string repository_folder(const std::string& unit, const std::string& account,
                              std::int64_t email_id);

// Queues the e-mail in the deleted-items box with its attachment row; its number.
std::int64_t queue(db::Connection& conn, long account, const Approver& to,
                   const std::string& subject, const std::string& body,
                   const std::string& file_name, const std::string& unit);
// The upload done: the e-mail to the outbox and the approval awaited, in one transaction.
void release(db::Connection& conn, std::int64_t email_id, long account,
             const std::string& order_key, const std::string& user_key, const std::string& memo);
// The upload failed: the e-mail and its attachment row go.
void withdraw(db::Connection& conn, std::int64_t email_id);

}  // namespace purchasing::buy_orders::approval_mail
