#include "core/settings/marn_generic_settings.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace Marn_Generic {
namespace {

// The key is matched upper-cased, as the unique index holds it, so that the index serves the
// look-up; "the first row" is the oldest one when the alternative name matches another row.
constexpr const char* kAllBranchesQuery =
    "SELECT sett_valu FROM VOQ_Setting"
    " WHERE (upper(sett_pkey::text) = $1::text OR sett_parametro = $1::citext)"
    " AND RTRIM(LTRIM(ISNULL(sett_site, ''))) = ''"
    " ORDER BY sett_id LIMIT 1";

constexpr const char* kBranchQuery =
    "SELECT sett_valu FROM VOQ_Setting"
    " WHERE (upper(sett_pkey::text) = $1::text OR sett_parametro = $1::citext)"
    " AND RTRIM(LTRIM(sett_site)) = $2"
    " ORDER BY sett_id LIMIT 1";

// One row per upper-cased key and branch (the unique index of core/schema/014_setting_key.sql):
// a second workstation saving the same key at once updates the row the first one inserted.
constexpr const char* kUpsert =
    "INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu, sett_site)"
    " VALUES ($1, $2, $3, $4, $5, $6)"
    " ON CONFLICT ((upper(sett_pkey::text)), (btrim(coalesce(sett_site::text, ''))))"
    " DO UPDATE SET"
    " sett_type = EXCLUDED.sett_type, sett_valu = EXCLUDED.sett_valu,"
    " sett_desc = EXCLUDED.sett_desc, sett_modu = EXCLUDED.sett_modu,"
    " sett_site = EXCLUDED.sett_site";

// The rows GetSetting looks through inside a SettingsSnapshot, in the order of `sett_id`.
struct SnapshotRow {
  std::string key;        // `sett_pkey` upper-cased
  std::string alternate;  // `sett_parametro` upper-cased, "" for none
  std::string site;       // `sett_site` trimmed, "" for NULL
  std::string value;      // `sett_valu` trimmed, "" for NULL
};

struct SnapshotState {
  int depth = 0;
  bool loaded = false;
  bool bypassed = false;  // a setting was saved inside the scope
  std::vector<SnapshotRow> rows;
};

SnapshotState& snapshot() { return Session().State<SnapshotState>(); }

// The rows of the named keys inside a SettingsPrefetch.
struct PrefetchState : SnapshotState {
  std::vector<std::string> keys;  // upper-cased
};

PrefetchState& prefetch() { return Session().State<PrefetchState>(); }

// The rows of the keys that statements carried for prefetches, kept across scopes with the
// change stamp of the settings (core/schema/062_setting_stamp.sql) they were read at: the next
// carrying statement of the same keys reads the stamp alone, and the rows are taken again while
// it has not moved (when it has, the first look-up reads them, and the next pick carries them
// again). Only reads outside a transaction fill or serve it: inside one, rows the transaction
// itself changed are seen before their commit moves the stamp.
struct PrefetchCache {
  const db::Connection* connection = nullptr;  // and its server and database
  std::string server, database;
  std::optional<std::int64_t> stamp;
  std::map<std::string, std::vector<SnapshotRow>> rows;  // by the keys' lines (key_lines)
};

PrefetchCache& prefetch_cache() { return Session().State<PrefetchCache>(); }

// The cache, when reads on the session's connection may use it now; emptied when it was
// filled on another connection.
PrefetchCache* usable_cache() {
  db::Connection& conn = Session().Connection();
  if (conn.transaction_depth() > 0) return nullptr;
  PrefetchCache& cache = prefetch_cache();
  const db::ConnectionParams& params = conn.params();
  if (cache.connection != &conn || cache.server != params.server ||
      cache.database != params.database) {
    cache = PrefetchCache{};
    cache.connection = &conn;
    cache.server = params.server;
    cache.database = params.database;
  }
  return &cache;
}

void forget_cached_settings() {
  PrefetchCache& cache = prefetch_cache();
  cache.stamp.reset();
  cache.rows.clear();
}

// Keeps the rows of `lines` read at `stamp` (none: the stamp's row is missing, nothing kept).
void cache_rows(const std::string& lines, const std::vector<SnapshotRow>& rows,
                std::optional<std::int64_t> stamp) {
  PrefetchCache* cache = usable_cache();
  if (cache == nullptr) return;
  if (!stamp || cache->stamp != stamp) forget_cached_settings();
  if (!stamp) return;
  cache->stamp = stamp;
  cache->rows[lines] = rows;
}

std::optional<std::int64_t> stamp_of(const db::Recordset& rs) {
  const db::Value v = rs.Fields("voq_settings_stamp").Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.as_integer();
}

constexpr const char* kStampQuery =
    "SELECT sest_stamp AS voq_settings_stamp FROM VOQ_Setting_Stamp WHERE sest_id = 1";

// The keys come as stored and are upper-cased here, as the look-ups upper-case the key asked
// for: the server's collation-aware upper() of every row cost more than the rest of the read.
// The change stamp comes in the same read, so the rows kept with it are those of its commits.
// Both statements take the stamp's row key as a parameter so that they run prepared.
constexpr const char* kAllRowsQuery =
    "SELECT sett_pkey::text, COALESCE(sett_parametro::text, ''),"
    " btrim(COALESCE(sett_site::text, ''), ' '), COALESCE(sett_valu::text, ''),"
    " (SELECT sest_stamp FROM VOQ_Setting_Stamp WHERE sest_id = $1) AS voq_settings_stamp"
    " FROM VOQ_Setting ORDER BY sett_id";

constexpr const char* kStampByKeyQuery =
    "SELECT sest_stamp AS voq_settings_stamp FROM VOQ_Setting_Stamp WHERE sest_id = $1";

// Where the rows of the whole table are kept in the prefetches' cache: no prefetch has an
// empty list of keys.
const std::string kWholeTable;

// The whole table's rows for a snapshot's first read. Outside a transaction they are kept with
// the stamp they were read at, and the next snapshot reads the stamp alone and takes them again
// while it has not moved: a run that opens a snapshot per order, or a form per load, reads one
// row where it read every setting, and a setting another workstation saved is still seen by
// the next snapshot. Inside a transaction the table is read as it stands (rows it changed
// itself move the stamp only when it commits).
void load_whole_table(db::Connection& conn, SnapshotState& st) {
  if (const PrefetchCache* cache = usable_cache();
      cache != nullptr && cache->stamp && cache->rows.count(kWholeTable) > 0) {
    const std::optional<std::int64_t> stamp = stamp_of(conn.open(kStampByKeyQuery, {1}));
    if (stamp && stamp == cache->stamp) {
      st.rows = cache->rows.at(kWholeTable);
      st.loaded = true;
      return;
    }
  }
  db::Recordset rs = conn.open(kAllRowsQuery, {1});
  st.rows.clear();
  st.rows.reserve(static_cast<std::size_t>(rs.RecordCount()));
  std::optional<std::int64_t> stamp;
  for (; !rs.EOF_(); rs.MoveNext()) {
    if (!stamp) stamp = stamp_of(rs);
    st.rows.push_back({vb::UCase(rs.Fields(0).Value().text_or_empty()),
                       vb::UCase(rs.Fields(1).Value().text_or_empty()),
                       rs.Fields(2).Value().text_or_empty(),
                       vb::Trim(rs.Fields(3).Value().text_or_empty())});
  }
  st.loaded = true;
  if (stamp) cache_rows(kWholeTable, st.rows, stamp);
}

// The rows of the keys of a prefetch, their alternative names matched as the one-key queries
// match them (without letter case). Each key is looked up through its index: a scan of the
// whole table would upper-case and compare every row's key and alternative name with each key
// asked for, which cost more than the rest of the read. The keys come as one text, a key a
// line, bound as parameter `param`; split by a function whose row count the planner does not
// take from the text, the statement's plan is the same for any keys, so the server keeps one
// plan for it instead of planning it again on every call.
std::string key_rows_query(int param) {
  const std::string keys = "WITH k (key) AS (SELECT regexp_split_to_table($" +
                           std::to_string(param) + "::text, E'\\n'))";
  const char* const columns =
      " SELECT upper(v.sett_pkey::text) AS key, upper(COALESCE(v.sett_parametro::text, ''))"
      " AS alternate, btrim(COALESCE(v.sett_site::text, ''), ' ') AS site,"
      " COALESCE(v.sett_valu::text, '') AS value, v.sett_id AS id";
  return keys + columns +
         " FROM k, LATERAL (SELECT * FROM VOQ_Setting s WHERE upper(s.sett_pkey::text) = k.key"
         "   OFFSET 0) v"
         // A row found both by its key and by its alternative name comes twice, which changes
         // no answer: the look-ups take the first row that matches.
         " UNION ALL" +
         columns +
         " FROM k, LATERAL (SELECT * FROM VOQ_Setting s WHERE s.sett_parametro = k.key::citext"
         "   OFFSET 0) v";
}

const std::string& key_rows_statement() {
  static const std::string sql = key_rows_query(1) + " ORDER BY 5";
  return sql;
}

// The same rows in one column of one row, with the settings' change stamp as they stand in the
// same read, for another statement to carry: each row's four
// texts in `sett_id` order, each as its length in bytes, ':' and the text, so that any value
// reads back as it is stored. The text is built once for each parameter number.
const std::string& carried_rows_query(int param) {
  thread_local std::map<int, std::string> built;
  auto [at, added] = built.try_emplace(param);
  if (!added) return at->second;
  const char* const field = "octet_length({0}) || ':' || {0}";
  std::string fields;
  for (const char* f : {"r.key", "r.alternate", "r.site", "r.value"}) {
    std::string one = field;
    for (std::size_t at; (at = one.find("{0}")) != std::string::npos;) one.replace(at, 3, f);
    fields += fields.empty() ? one : " || " + one;
  }
  at->second = "SELECT string_agg(" + fields + ", '' ORDER BY r.id) AS voq_settings_rows, (" +
               kStampQuery + ") AS voq_settings_stamp FROM (" + key_rows_query(param) + ") r";
  return at->second;
}

// The rows of carried_rows_query's text; false when it is not well formed.
bool read_carried_rows(const std::string& text, std::vector<SnapshotRow>& rows) {
  std::size_t at = 0;
  const auto next = [&](std::string& out) {
    const std::size_t colon = text.find(':', at);
    if (colon == std::string::npos || colon == at) return false;
    std::size_t length = 0;
    for (std::size_t i = at; i < colon; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      length = length * 10 + static_cast<std::size_t>(text[i] - '0');
    }
    if (length > text.size() - colon - 1) return false;
    out = text.substr(colon + 1, length);
    at = colon + 1 + length;
    return true;
  };
  while (at < text.size()) {
    SnapshotRow row;
    std::string key, alternate;
    if (!next(key) || !next(alternate) || !next(row.site) || !next(row.value)) return false;
    row.key = vb::UCase(key);
    row.alternate = vb::UCase(alternate);
    row.value = vb::Trim(row.value);
    rows.push_back(std::move(row));
  }
  return true;
}

// The keys of a prefetch as the query above takes them.
std::string key_lines(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& k : keys) {
    if (!text.empty()) text += '\n';
    text += k;
  }
  return text;
}

// The answer of the snapshot, as the queries above give it: the first row, in `sett_id`
// order, of the key or its alternative name and of the branch.
const SnapshotRow* snapshot_row(db::Connection& conn, const std::string& key,
                                const std::string& site, SnapshotState& st = snapshot(),
                                const std::vector<std::string>* keys = nullptr) {
  if (!st.loaded && keys == nullptr) load_whole_table(conn, st);
  if (!st.loaded) {
    db::Recordset rs = conn.open(key_rows_statement(), {db::Value(key_lines(*keys))});
    st.rows.clear();
    st.rows.reserve(static_cast<std::size_t>(rs.RecordCount()));
    for (; !rs.EOF_(); rs.MoveNext()) {
      st.rows.push_back({vb::UCase(rs.Fields(0).Value().text_or_empty()),
                         vb::UCase(rs.Fields(1).Value().text_or_empty()),
                         rs.Fields(2).Value().text_or_empty(),
                         vb::Trim(rs.Fields(3).Value().text_or_empty())});
    }
    st.loaded = true;
  }
  for (const SnapshotRow& row : st.rows) {
    if ((row.key == key || (!row.alternate.empty() && row.alternate == key)) && row.site == site)
      return &row;
  }
  return nullptr;
}

bool snapshot_serves(const db::Connection* connection) {
  SnapshotState& st = snapshot();
  return st.depth > 0 && !st.bypassed &&
         (connection == nullptr || connection == &Session().Connection());
}

bool prefetch_serves(const db::Connection* connection, const std::string& key) {
  PrefetchState& st = prefetch();
  return st.depth > 0 && !st.bypassed &&
         (connection == nullptr || connection == &Session().Connection()) &&
         std::find(st.keys.begin(), st.keys.end(), key) != st.keys.end();
}

}  // namespace

SettingsSnapshot::SettingsSnapshot() { ++snapshot().depth; }

SettingsSnapshot::~SettingsSnapshot() {
  SnapshotState& st = snapshot();
  if (--st.depth > 0) return;
  st = SnapshotState{};
}

SettingsPrefetch::SettingsPrefetch(std::initializer_list<std::string_view> keys)
    : SettingsPrefetch(std::vector<std::string>(keys.begin(), keys.end())) {}

SettingsPrefetch::SettingsPrefetch(const std::vector<std::string>& keys) {
  PrefetchState& st = prefetch();
  if (st.depth++ > 0) return;
  for (const std::string& k : keys) st.keys.push_back(vb::UCase(k));
}

core::CarriedRead SettingsPrefetch::carried_read() const {
  PrefetchState& st = prefetch();
  if (st.depth != 1 || st.loaded || st.bypassed || st.keys.empty()) return {};
  std::string lines = key_lines(st.keys);
  core::CarriedRead read;
  const PrefetchCache* cache = usable_cache();
  if (cache != nullptr && cache->stamp && cache->rows.count(lines) > 0) {
    // Kept rows: the statement carries the stamp alone. When the stamp moved, nothing is
    // taken and the first look-up reads the rows.
    read.subquery = [](int) { return std::string(kStampQuery); };
    read.take = [lines = std::move(lines)](const db::Recordset& rs) {
      PrefetchState& now = prefetch();
      if (now.depth == 0 || now.loaded || now.bypassed) return;
      const PrefetchCache* kept = usable_cache();
      const std::optional<std::int64_t> stamp = stamp_of(rs);
      if (kept == nullptr || !stamp || kept->stamp != stamp) {
        forget_cached_settings();
        return;
      }
      const auto at = kept->rows.find(lines);
      if (at == kept->rows.end()) return;
      now.rows = at->second;
      now.loaded = true;
    };
    return read;
  }
  read.subquery = carried_rows_query;
  read.params = {db::Value(lines)};
  read.take = [lines = std::move(lines)](const db::Recordset& rs) {
    PrefetchState& now = prefetch();
    if (now.depth == 0 || now.loaded || now.bypassed) return;
    const db::Value v = rs.Fields("voq_settings_rows").Value();
    std::vector<SnapshotRow> rows;
    if (!v.is_null() && !read_carried_rows(v.text_or_empty(), rows)) return;
    cache_rows(lines, rows, stamp_of(rs));
    now.rows = std::move(rows);
    now.loaded = true;
  };
  return read;
}

SettingsPrefetch::~SettingsPrefetch() {
  PrefetchState& st = prefetch();
  if (--st.depth > 0) return;
  st = PrefetchState{};
}

std::string GetSetting(std::string_view key, db::Connection* connection, std::string_view branch,
                       std::string_view default_value) {
  db::Connection& conn = connection ? *connection : Session().Connection();
  std::string site = vb::Trim(branch);
  if (snapshot_serves(connection)) {
    if (const SnapshotRow* row = snapshot_row(conn, vb::UCase(key), site)) return row->value;
    if (vb::Trim(default_value).empty()) return {};
    return std::string(default_value);
  }
  if (const std::string upper = vb::UCase(key); prefetch_serves(connection, upper)) {
    PrefetchState& st = prefetch();
    if (const SnapshotRow* row = snapshot_row(conn, upper, site, st, &st.keys)) return row->value;
    if (vb::Trim(default_value).empty()) return {};
    return std::string(default_value);
  }
  db::Recordset rs = site.empty()
                         ? conn.open(kAllBranchesQuery, {db::Value(vb::UCase(key))})
                         : conn.open(kBranchQuery, {db::Value(vb::UCase(key)), db::Value(site)});
  if (!rs.EOF_()) return vb::Trim(rs.Fields(0).Value().text_or_empty());
  if (vb::Trim(default_value).empty()) return {};
  return std::string(default_value);
}

namespace {

// The one writer of a settings row; on the global connection through ExecuteSQL (which keeps
// the statement trace) when no connection is given.
void write_setting(db::Connection* connection, std::string_view key, std::string_view type,
                   std::string_view value, std::string_view description, std::string_view module,
                   std::string_view fallback_value, std::string_view branch) {
  if (vb::Trim(key).empty()) {
    throw vb::RuntimeError(vb::kInvalidProcedureCall, "A configuração precisa de uma chave.",
                           "Marn_Generic.SaveSetting");
  }
  if (snapshot().depth > 0) snapshot().bypassed = true;
  if (prefetch().depth > 0) prefetch().bypassed = true;
  forget_cached_settings();
  bool use_fallback = vb::Trim(value).empty() && !vb::Trim(fallback_value).empty();
  std::string site = vb::Trim(branch);
  std::vector<db::Value> params = {db::Value(key),
                                   db::Value(type),
                                   db::Value(use_fallback ? fallback_value : value),
                                   db::Value(description),
                                   db::Value(module),
                                   site.empty() ? db::Value::null() : db::Value(site)};
  if (connection) {
    connection->execute(kUpsert, params);
  } else {
    ExecuteSQL(kUpsert, std::span<const db::Value>(params), nullptr, adExecuteNoRecords);
  }
}

}  // namespace

void SaveSetting(std::string_view key, std::string_view type, std::string_view value,
                 std::string_view description, std::string_view module,
                 std::string_view fallback_value, std::string_view branch) {
  write_setting(nullptr, key, type, value, description, module, fallback_value, branch);
}

void SaveSetting(db::Connection& connection, std::string_view key, std::string_view type,
                 std::string_view value, std::string_view description, std::string_view module,
                 std::string_view fallback_value, std::string_view branch) {
  write_setting(&connection, key, type, value, description, module, fallback_value, branch);
}

void FillEmptySetting(db::Connection& connection, std::string_view key, std::string_view value) {
  connection.execute(
      "UPDATE VOQ_Setting SET sett_valu = $2 WHERE (sett_pkey = $1 OR sett_parametro = $1)"
      " AND COALESCE(sett_site, '') = '' AND COALESCE(TRIM(sett_valu), '') = ''",
      {db::Value(std::string(key)), db::Value(std::string(value))});
}

}  // namespace Marn_Generic
