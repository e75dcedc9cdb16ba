/*
 * Reads, writes and deletes the product code patterns in Product_Code_Schema, and derives a
 * pattern's mask from an example code. Rows are found by a key joining the company code and the
 * filled pattern code, which saving builds itself for a new pattern. Loading, updating and
 * deleting take that finished key, not the bare code. The mask builder works on its arguments
 * alone and touches no table, so its result is stored only when the caller puts it into the
 * pattern being saved.
 */
#include "products/codes/code_pattern_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"

namespace products::codes {
namespace {

db::Connection& conn() { return Session().Connection(); }

}  // namespace

std::string code_pattern_key(const std::string& code) {
  return Session().CompanyCode + Voq_Proc::ZeroFill(vb::Trim(code), 3);
}

// An unknown key gives nullopt. Null numbers in the row are read as 0, so a loaded start can be 0,
// which build_mask refuses.
std::optional<CodePattern> load_code_pattern(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT paco_code, paco_desc, paco_exem, COALESCE(paco_init_posi, 0),"
      " COALESCE(paco_posi_leng, 0), paco_mask, COALESCE(paco_use_descartavel, 0) <> 0,"
      " paco_desc_sugerida, paco_alia_sugerida FROM Product_Code_Schema WHERE paco_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  CodePattern p;
  p.code = core::text_of(rs, 0);
  p.desc = core::text_of(rs, 1);
  p.example = core::trimmed(rs, 2);
  p.start = static_cast<int>(rs.Fields(3).Value().to_long());
  p.length = static_cast<int>(rs.Fields(4).Value().to_long());
  p.mask = core::trimmed(rs, 5);
  p.disposable = rs.Fields(6).Value().to_bool();
  p.suggested_desc = core::trimmed(rs, 7);
  p.suggested_alias = core::trimmed(rs, 8);
  return p;
}

// An empty current_key means a new pattern; otherwise the row of that key is updated. An update
// leaves key, company and code as they are, so a changed p.code is ignored. If the new key already
// exists, the insert leaves the stored row untouched and raises no error.
std::int64_t save_code_pattern(const std::string& current_key, const CodePattern& p) {
  // Both statements append this list after their own leading parameters, as $4 to $11 in the
  // insert and $2 to $9 in the update, so its order must match both column lists.
  const std::vector<db::Value> values{db::Value(p.desc),
                                      db::Value(p.start),
                                      db::Value(p.length),
                                      db::Value(vb::Trim(p.example)),
                                      db::Value(vb::Trim(p.mask)),
                                      db::Value(p.disposable ? 1 : 0),
                                      db::Value(vb::Trim(p.suggested_desc)),
                                      db::Value(vb::Trim(p.suggested_alias))};
  if (current_key.empty()) {
    std::vector<db::Value> params{db::Value(code_pattern_key(p.code)),
                                  db::Value(Session().CompanyCode),
                                  db::Value(Voq_Proc::ZeroFill(vb::Trim(p.code), 3))};
    params.insert(params.end(), values.begin(), values.end());
    return conn().execute(
        "INSERT INTO Product_Code_Schema (paco_pkey, paco_ente, paco_code, paco_desc,"
        " paco_init_posi, paco_posi_leng, paco_exem, paco_mask, paco_use_descartavel,"
        " paco_desc_sugerida, paco_alia_sugerida) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9,"
        " $10, $11) ON CONFLICT (paco_pkey) DO NOTHING",
        params);
  }
  std::vector<db::Value> params{db::Value(current_key)};
  params.insert(params.end(), values.begin(), values.end());
  return conn().execute(
      "UPDATE Product_Code_Schema SET paco_desc = $2, paco_init_posi = $3, paco_posi_leng = $4,"
      " paco_exem = $5, paco_mask = $6, paco_use_descartavel = $7, paco_desc_sugerida = $8,"
      " paco_alia_sugerida = $9 WHERE paco_pkey = $1",
      params);
}

std::int64_t delete_code_pattern(const std::string& key) {
  return conn().execute("DELETE FROM Product_Code_Schema WHERE paco_pkey = $1", {db::Value(key)});
}

std::optional<std::string> build_mask(const std::string& example, int start, int length) {
  if (start < 1 || length < 0) return std::nullopt;
  const long size = vb::Len(example);
  std::string mask = start > 1 ? vb::Left(example, start - 1) : std::string();
  const std::string piece = vb::Mid(example, start, length);
  for (long i = 1, n = vb::Len(piece); i <= n; ++i) {
    const std::string c = vb::Mid(piece, i, 1);
    // Letters and separators inside the stretch stay literal. The size check keeps a character of
    // several bytes whole.
    mask += (c.size() == 1 && c[0] >= '0' && c[0] <= '9') ? std::string("?") : c;
  }
  // A stretch reaching the end or beyond has no tail to add.
  if (start - 1 + length < size) mask += vb::Mid(example, start + length);
  return mask;
}

}  // namespace products::codes
