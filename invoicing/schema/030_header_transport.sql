-- The carrier's address, documents, vehicle and volume marks the run copies from the order
-- into the header of the outgoing document, and the two reserved header texts.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_jo21 citext,
  ADD COLUMN IF NOT EXISTS fiou_jo22 citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_adrr citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_numb citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_comp citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_zip citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_neib citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_city citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_stat citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_docu_01 citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_docu_02 citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_placa citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_placa_uf citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_marc citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_nume citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_espe citext;

-- The release request's note for the invoice and its internal observation, which the run
-- copies into the document's memos.
ALTER TABLE Solicitacao_Liberacao
  ADD COLUMN IF NOT EXISTS solbp_observacoes_nota citext,
  ADD COLUMN IF NOT EXISTS solbp_observacoes_internas citext;
