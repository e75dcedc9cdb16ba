#include "registers/simple/channel_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace registers {

std::string channel_key(const std::string& code) { return Voq_Proc::ZeroFill(code, 3); }

std::optional<Channel> ChannelStore::load(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT cana_code, cana_desc, cana_memo FROM Canais WHERE cana_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return Channel{core::text_of(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

bool ChannelStore::exists(const std::string& key) {
  return !Session()
              .Connection()
              .open("SELECT 1 FROM Canais WHERE cana_pkey = $1", {db::Value(key)})
              .EOF_();
}

std::string ChannelStore::save(const std::string& key, const Channel& c) {
  db::Connection& conn = Session().Connection();
  if (key.empty()) {
    const std::string written = channel_key(c.code);
    return conn.execute(
               "INSERT INTO Canais (cana_pkey, cana_code, cana_desc, cana_memo)"
               " VALUES ($1, $1, $2, $3)",
               {db::Value(written), db::Value(vb::Trim(c.desc)), db::Value(vb::Trim(c.memo))}) > 0
               ? written
               : "";
  }
  return conn.execute("UPDATE Canais SET cana_desc = $2, cana_memo = $3 WHERE cana_pkey = $1",
                      {db::Value(key), db::Value(vb::Trim(c.desc)), db::Value(vb::Trim(c.memo))}) >
                 0
             ? key
             : "";
}

bool ChannelStore::remove(const std::string& key) {
  return Session().Connection().execute("DELETE FROM Canais WHERE cana_pkey = $1",
                                        {db::Value(key)}) > 0;
}

}  // namespace registers
