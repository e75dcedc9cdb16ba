// Cls_Voq_Evento: the audit log of `VOQ_Evento`. Criar_Evento writes one event (what was
// done, by which session, to which record); Registrar_XML keeps a snapshot of the record
// before and after the change, as XML, in the event's two snapshot columns. Both run on the
// global connection (or the one given), inside the caller's transaction when one is open.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/connection.h"

class Cls_Voq_Evento {
 public:
  // Snapshot columns of Registrar_XML.
  enum Repository : int { kBefore = 0, kAfter = 1 };

  // Statements run on `connection`, or on the global connection when it is null.
  explicit Cls_Voq_Evento(db::Connection* connection = nullptr) : connection_(connection) {}

  // Inserts the event with the session id, the kind, the server's date and time, the trimmed
  // description, source and table, the level, the key, the document and the memo, and returns
  // the new row's id as text. Failures reach the caller.
  std::string Criar_Evento(int kind, int level, std::string_view description,
                           std::string_view source, std::string_view table, std::string_view key,
                           std::string_view document, std::string_view memo);

  // Stores the rows of `query` (one SELECT) as XML in the event's before (0) or after (1)
  // snapshot: one element per row, named after the query's table, holding one element per
  // column that is not NULL. An empty id or any other repository does nothing; failures are
  // ignored and leave the caller's transaction usable.
  void Registrar_XML(int repository, std::string_view event_id, std::string_view query);

 private:
  db::Connection& conn() const;

  db::Connection* connection_;
};
