// Cls_OP_Moviment: one production schedule read into memory, and whether a schedule has
// appointments. Setting a property changes only the object; it writes nothing.
#pragma once

#include <string>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace production {

class Cls_OP_Moviment {
 public:
  // True when found; the key is kept as CurrentKey either way.
  bool VoqLoad(const std::string& sProm_Pkey);
  const std::string& CurrentKey() const { return current_key_; }
  void Delete(const std::string&) {}
  bool Has_Appointment(const std::string& sProm_Pkey);

  const std::string& Lote_Previsto() const { return lote_previsto_; }
  void Moty_Entrada(std::string v) { moty_entrada_ = std::move(v); }
  void Moty_Saida(std::string v) { moty_saida_ = std::move(v); }
  vb::DateTime Previsao_Inicio = {};
  std::string Pror_Pkey;
  vb::DateTime Emissao = {};
  vb::DateTime Previsao = {};
  vb::Currency SaldoProgramado;
  vb::Currency SaldoProduzido() const { return saldo_produzido_; }
  std::string Sequencia;
  std::string Memo;
  const std::string& User_Owner() const { return user_owner_; }
  long Tipo = 0;

 private:
  std::string current_key_, lote_previsto_, moty_entrada_, moty_saida_, user_owner_;
  vb::Currency saldo_produzido_;
};

}  // namespace production
