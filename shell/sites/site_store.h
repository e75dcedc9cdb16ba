// The company ("01" in `Enterprise`) and its main branch ("01001" in `Site`) as the company form
// edits them: the identity, documents, address, contacts, tax regime, credit flags and rates,
// the Simples ICMS credit rate (a setting of branch "001") and the company logo. A save writes
// the company row, the branch row, the setting and a newly chosen logo in one transaction on
// the session's connection, so either all of it is stored or none. Errors reach the caller.
#pragma once

#include <optional>
#include <string>

namespace shell {

inline constexpr const char* kSimplesIcmsRateKey = "@@SIMPLES_TRANSF_CRED_ICMS_ALIQ";

// The branch's fields as the form shows them. The rates are number texts: loaded with "." as
// the decimal mark (as SqlNumber gives them); either mark is read when saving.
struct SiteData {
  std::string legal_name;  // site_desc
  std::string trade_name;  // site_alia; also the company's description and alias
  std::string cnpj;
  std::string state_registration;
  std::string municipal_registration;
  std::string cnae;
  std::string address;
  std::string number;
  std::string complement;
  std::string zip;  // with the mask's dash and any prompt characters, never trimmed
  std::string district;
  std::string city;
  std::string state;
  std::string phone;
  std::string fax;
  std::string internet;
  std::string email;
  std::string regime;  // "1", "2", "3", or "" when none is stored
  bool credit_icms = false;
  bool credit_ipi = false;
  bool credit_pis = false;
  bool credit_cofins = false;
  std::string rate_pis = "0";
  std::string rate_cofins = "0";
  std::string rate_transparency = "0";
  std::string simples_icms_rate = "0";  // the setting's value
};

// The branch row "01001", every text trimmed and Null read as "", with the Simples ICMS rate
// of its branch; nullopt when there is no such row.
std::optional<SiteData> load_site();

// Writes the stored company logo to the file at `path`; false when there is no company row or
// no logo, or the file cannot be written.
bool load_company_logo(const std::string& path);

// A new unique file name for a temporary copy of the logo, without folder: a GUID and ".tmp".
std::string new_logo_file_name();

struct SiteSave {
  SiteData data;
  std::string memo;  // site_memo: who changed the branch and when
  // The picture file chosen in the form; empty, or a file that no longer exists, keeps the
  // stored logo.
  std::string logo_path;
  // The setting's value as it is to be stored (the rate in the workstation's format).
  std::string simples_icms_setting;
};

// Inserts or updates the company row and the branch row, saves the Simples ICMS rate setting
// and stores the chosen logo, all in one transaction. Texts are stored trimmed except the
// postal code; the company's alias is the trade name cut to 20 characters; the Simples flag
// is 1 for regimes "1" and "2". Nothing is written when any step fails.
void save_site(const SiteSave& save);

// True for the regime codes of a Simples Nacional issuer.
bool is_simples_regime(const std::string& regime);

}  // namespace shell
