// The import declarations (DI, DSI or DA) of one fiscal document item or nationalisation line,
// with their additions, as the NF-e's DI group carries them. A plain model: no database, no
// screen, no checks; the dialogs and the stores that write it hold the rules on its values.
// The declarations of an item are shared by everything that holds the item (a grid row, its
// dialogs) through one std::shared_ptr<Cls_DI>, so a change made through one is seen by all.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace purchasing::import {

// One addition of a declaration.
struct Cls_DI_Detail_Adicoes {
  short Numero_Adicao = 0;
  std::string Codigo_Fabricante;
  double Desconto = 0;
  std::string Numero_Drawback;
};

// One declaration with its additions, in the order added (positions 1 to Count_Adicoes).
struct Cls_DI_Detail {
  std::string Numero, Local_Desembaraco, UF_Desembaraco, Via_Transporte, Forma_Importacao,
      CNPJ_Adquirente, UF_Adquirente, Codigo_Exportador;
  vb::DateTime Data_Registro, Data_Desembaraco;
  double Valor_AFRMM = 0;
  std::vector<Cls_DI_Detail_Adicoes> adicoes;

  void Add_Adicoes(Cls_DI_Detail_Adicoes a) { adicoes.push_back(std::move(a)); }
  short Count_Adicoes() const { return static_cast<short>(adicoes.size()); }
  // The addition at a position from 1; run-time error 9 outside 1 to Count_Adicoes.
  Cls_DI_Detail_Adicoes& Adicoes(int position);
  // Starts an empty list of additions; additions taken out before keep their values.
  void Reset_Adicoes() { adicoes.clear(); }
};

// The declarations of one item, in the order added (positions 1 to Count). A number may occur
// more than once; the searches take the first, comparing the numbers trimmed, exactly.
struct Cls_DI {
  std::vector<Cls_DI_Detail> details;

  void Adicionar_DI(Cls_DI_Detail d) { details.push_back(std::move(d)); }
  int Count() const { return static_cast<int>(details.size()); }
  // The declaration at a position from 1; run-time error 9 outside 1 to Count.
  Cls_DI_Detail& Item(int position);
  bool Procura_DI(const std::string& sNumero_DI) const;
  // The first declaration with the number and its position in iRET_Index; null, with the
  // position left alone, when none has it.
  Cls_DI_Detail* Get_DI(const std::string& sNumero_DI, int& iRET_Index);
  // Removes the first declaration with the number; the later ones move up. False when none has it.
  bool Remover_DI(const std::string& sNumero_DI);
};

}  // namespace purchasing::import
