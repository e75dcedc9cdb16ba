#include "registers/screens/simple/frmCad_Setores.h"

#include "core/data/voq_proc_sql.h"
#include "core/session/session_context.h"

namespace registers {

frmCad_Setores::frmCad_Setores()
    : CodeRegisterForm({"frmCad_Setores", "Setores", "&Nome", "Nome", 60, true, false, ""},
                       {"setores",
                        "sres",
                        true,
                        false,
                        {{"OS_Interna", "osin_sres_fkey", "Ordens de Serviço Internas"}}}) {}

bool frmCad_Setores::VoqSave() {
  const bool inserting = sCurrentKey.empty();
  if (!CodeRegisterForm::VoqSave()) return false;
  if (inserting) sCurrentKey = NewByCodeKey();
  return true;
}

}  // namespace registers

namespace registers {

std::string frmCad_Setores::FindWhereClause(ui::Control* active) {
  if (active != &txtCode) return {};
  return "sres_ente = '" + Voq_Proc::SqlText(Session().CompanyCode) + "'";
}

}  // namespace registers
