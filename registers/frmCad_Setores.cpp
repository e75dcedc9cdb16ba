/*
 * Sets up a code register over the setores table and, after a save that began without a current
 * key, takes the new record's key from NewByCodeKey.
 */
#include "registers/frmCad_Setores.h"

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
