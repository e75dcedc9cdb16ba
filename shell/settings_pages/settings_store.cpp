#include "shell/settings_pages/settings_store.h"

#include <cctype>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace shell {
namespace {

constexpr const char* kModule = "VoqMarn";

// The marker as a LIKE pattern: "_" matches itself, not any character.
std::string like_pattern(std::string_view marker) {
  std::string pattern = "%";
  for (char c : marker) {
    if (c == '_' || c == '%' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

bool is_number(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false, mark = false;
  for (; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c)) {
      digits = true;
    } else if ((c == ',' || c == '.') && !mark && digits) {
      mark = true;
      digits = false;  // a mark needs digits after it
    } else {
      return false;
    }
  }
  return digits;
}

void rewrite_list(const ReportList& list, const std::vector<ReportListRow>& rows) {
  Marn_Generic::ExecuteSQL("DELETE FROM VOQ_Setting WHERE sett_pkey LIKE $1 ESCAPE '\\'",
                           {db::Value(like_pattern(list.marker))}, nullptr,
                           Marn_Generic::adExecuteNoRecords);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Marn_Generic::SaveSetting(rows[i].report + std::string(list.marker) + std::to_string(i), "S",
                              rows[i].value, list.description, kModule);
  }
}

}  // namespace

std::vector<ReportListRow> load_report_list(const ReportList& list) {
  db::Recordset rs = Session().Connection().open(
      "SELECT sett_pkey, sett_valu FROM VOQ_Setting WHERE sett_pkey LIKE $1 ESCAPE '\\'"
      " ORDER BY sett_valu, sett_id",
      {db::Value(like_pattern(list.marker))});
  std::vector<ReportListRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string key = rs.Fields(0).Value().text_or_empty();
    // The key's case may differ from the marker's: the column compares without case.
    const std::size_t at = vb::UCase(key).find(list.marker);
    rows.push_back({vb::UCase(key.substr(0, at)), rs.Fields(1).Value().text_or_empty()});
  }
  return rows;
}

std::string setting_type_fault(const SettingValue& setting) {
  const std::string type = vb::UCase(vb::Trim(setting.type));
  if (type == "S") return {};
  if (type == "N") {
    const std::string value = vb::Trim(setting.value);
    if (value.empty() || is_number(value)) return {};
    return "O parâmetro " + setting.key + " aceita apenas números; o valor \"" + value +
           "\" não foi gravado.";
  }
  return "O parâmetro " + setting.key + " tem um tipo desconhecido (\"" + setting.type + "\").";
}

void save_settings(const SettingsSave& save) {
  for (const SettingValue& s : save.settings) {
    if (std::string fault = setting_type_fault(s); !fault.empty()) {
      throw vb::RuntimeError(vb::kTypeMismatch, fault, "frmControl_Panel_Settings");
    }
  }
  Marn_Generic::TransactionScope transaction("frmControl_Panel_Settings");
  for (const SettingValue& s : save.settings) {
    Marn_Generic::SaveSetting(s.key, s.type, s.value, s.description, kModule, s.fallback);
  }
  rewrite_list(kAttachmentList, save.attachments);
  rewrite_list(kPrinterList, save.printers);
  transaction.commit();
}

}  // namespace shell
