// What a newcomer types into the registration cards, shared by the first-day scenario and the
// tests that measure the cards on the desktop.
#pragma once

#include "registers/screens/supplier/frmDistributor.h"

namespace app_test {

// A new company supplier typed into the open card, from its New button; not saved yet.
inline void type_a_supplier(registers::frmDistributor& f) {
  f.cmdNovo.user_click();
  f.optPessoa_Juridica.user_click();
  f.cboSituacao.user_select(0);
  f.txtDescricao.user_replace("Distribuidora Alfa S.A.");
  f.txtFantasia.user_replace("Alfa");
  f.txtDocu_01.user_type("11444777000161");
  f.txtDocu_02.user_replace("ISENTO");
  f.txtEndereco.user_replace("Avenida Brasil");
  f.txtNumero.user_replace("2000");
  f.txtBairro.user_replace("Jardim América");
  f.txtCEP.user_type("01430000");
  f.cboUF.user_select(0);
  f.txtCidade.user_replace("São Paulo");
  f.txtTelefone.user_replace("(11) 4444-5555");
  f.txtEmail.user_replace("vendas@alfa.example.com.br");
}

}  // namespace app_test
