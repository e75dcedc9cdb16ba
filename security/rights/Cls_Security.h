// Cls_Security: the security service. A form or class that needs a security answer creates
// its own instance, asks, and drops it; the instance keeps only what its own calls left in it
// (the user found by Login, the pending list, the user who validated a check).
//
// It answers the rights of a user on a master-data form (his own rights rows and his groups',
// joined on menu items that still exist), whether a user holds a protected function (a
// directive: a name without a row is refused to everybody), settles the pending items a form
// collected (recording, releasing or refusing a security event) and runs the supervisor
// validation. Statements run on the session's connection; errors reach the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/session/app_title.h"
#include "platform/vb/variant.h"
#include "security/pending/Pendencia.h"

namespace security {

inline constexpr const char* kMessageTitle = core::kAppTitle;

// The rights letters of a `voqr_tag`, compared with their case.
inline constexpr std::string_view kRightEnabled = "H";
inline constexpr std::string_view kRightInsert = "I";
inline constexpr std::string_view kRightEdit = "E";
inline constexpr std::string_view kRightDelete = "D";
inline constexpr std::string_view kRightPrint = "P";

struct FormRights {
  bool Habilitado = false;
  bool Inclusao = false;
  bool Edicao = false;
  bool Exclusao = false;
  bool Impressao = false;
  bool operator==(const FormRights&) const = default;
};

// An older rights row: a window's menu item or shortcut button, shown and enabled or not.
struct DetailedRight {
  std::string control_name;  // trimmed
  bool visible = false;
  bool enabled = false;
};

inline constexpr const char* kReleaseRefusedText =
    "Autorização Não Concedida.\r\n\r\nO Acesso foi negado ou a autenticação foi cancelada "
    "pelo usuário! Não houve liberação do recurso. Verifique se o usuário utilizado para a "
    "liberação possui atributos de gerência e demais diretivas que permitam liberar esse "
    "recurso.";

}  // namespace security

class frm_Login;

class Cls_Security {
 public:
  Cls_Security() = default;

  // Pending items and security events.
  void AddPendencia(std::string_view sDescricao, int eEspecie,
                    std::string_view sFuncao_Liberacao = {});
  short CountPendencias() const { return static_cast<short>(pendencias_.size()); }
  const std::vector<Pendencia>& pendencias() const { return pendencias_; }
  // True when the operation may go on: nothing pending, an automatic release, a forced user,
  // or a release in the pending dialog or at another workstation. `sReturn_Seev_Pkey` gets the
  // event recorded, blank when none. A request with an item that is not permitted is refused,
  // whoever is forced.
  bool VerifyPendencias(std::string_view sMemo, std::string_view sDocumento,
                        std::string_view sVivi_PKey, std::string& sReturn_Seev_Pkey,
                        bool NotCheckSkill = false,
                        std::string_view sForcarLiberacaoAutomatica_UserPkey = {});
  // Inserts one event; a blank key is replaced by a new GUID, handed back. Blank releasing
  // user, order, release date and release workstation are written NULL.
  void Add_Evento(std::string& sSeev_Pkey, std::string_view sSeev_Docu_Numb, bool bSeev_Access,
                  std::string_view sSeev_Cuse_Request, std::string_view sSeev_Cuse_Access,
                  std::string_view sSeev_Vivi_Fkey, std::string_view sSeev_Memo,
                  std::string_view sSeev_Access_Date, std::string_view sSeev_Comp_Name_Access);
  void Associar_Pedido(std::string_view sSeev_Pkey, std::string_view sVivi_PKey);

  // Supervisor validation: shows frmValidateUser; True when a user confirmed.
  bool ValidateUser(bool NotCheckSkill, std::string_view sForcar_Usuario_Filial = {});
  const std::string& ValidateUserPkey() const { return validate_user_pkey_; }
  bool Allow_ReopenCard() const { return allow_reopen_card_; }
  bool Allow_DirectSell() const { return allow_direct_sell_; }

  // Rights.
  bool HasFunctionAcess(std::string_view sFunction_Name, std::string_view sForm_Name = {},
                        std::string_view sMnuName = {}, std::string_view sUser_Pkey = {});
  void GetAccess_ByTAG(std::string_view sTag, bool& bRet_Habilitado, bool& bRet_Inclusao,
                       bool& bRet_Edicao, bool& bRet_Exclusao, bool& bRet_Impressao);
  void GetAccess_ByFORM(std::string_view sForm_Name, std::string_view sUser_Pkey,
                        bool& bRet_Habilitado, bool& bRet_Inclusao, bool& bRet_Edicao,
                        bool& bRet_Exclusao, bool& bRet_Impressao);
  static security::FormRights rights_of_tag(std::string_view tag);
  security::FormRights rights_on_form(std::string_view form_name, std::string_view user_key);
  // Whether a rights row on the menu item is held by the user or by one of the user's groups
  // (inactive groups count too), the rule rights_on_form reads the letters by.
  static bool holds_menu_item(std::string_view menu_item_key, std::string_view user_key);
  void SaveFunctionRight(std::string_view sCuseFkey, std::string_view sFusePkey, bool bAllow);
  // The session user's `VOQ_DetailedRight` rows of this product, that show and enable a
  // window's menu items and shortcut buttons (security::MenuValidate applies them).
  static std::vector<security::DetailedRight> detailed_rights();

  // The OLE DB connection string ("...;Initial Catalog=db;Data Source=server"), keeping the
  // server as the session's; with bCrystal the ODBC form, keeping nothing.
  std::string GetConnString_DB(std::string_view sDatabaseName, bool bCrystal,
                               std::string_view sSQL_Server, std::string_view sSQL_User,
                               std::string_view sSQL_Pass);

  // The login; defined with the login dialog (frm_Login), which sets UserPkey and UserAlia.
  // With `prepared`, a dialog loaded ahead (SecurityService::PrepareLogin), which it fills
  // again, instead of a new one.
  bool Login(bool bCashDesk_Logon, std::string_view sUser_Name = {},
             std::string_view sUser_Password = {}, std::string_view sDatabase_Name = {},
             frm_Login* prepared = nullptr);
  const std::string& UserPkey() const { return user_pkey_; }
  const std::string& UserAlia() const { return user_alia_; }

 private:
  bool Liberacao_Automatica(std::string_view sVivi_PKey, std::string& sMemo,
                            std::string& sEarlier_Seev_Pkey);

  std::vector<Pendencia> pendencias_;
  std::string validate_user_pkey_;
  bool allow_reopen_card_ = false;
  bool allow_direct_sell_ = false;
  std::string user_pkey_;
  std::string user_alia_;
};
