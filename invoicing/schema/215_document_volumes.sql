-- The volumes (boxes) an outgoing document leaves in and the lines that say which item, how
-- much of it and from which batch travels in each.
ALTER TABLE Fiscal_Document_Out_Volumes
  ADD COLUMN IF NOT EXISTS fiov_desc citext,
  ADD COLUMN IF NOT EXISTS fiov_memo citext;

ALTER TABLE Fiscal_Document_Out_Volumes_Detail
  ADD COLUMN IF NOT EXISTS fivd_fiov_fkey citext,
  ADD COLUMN IF NOT EXISTS fivd_qty numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fivd_lote_numero citext,
  ADD COLUMN IF NOT EXISTS fivd_memo citext,
  ADD COLUMN IF NOT EXISTS fivd_prod_desc citext;
CREATE INDEX IF NOT EXISTS fiscal_document_out_volumes_detail_volume
  ON Fiscal_Document_Out_Volumes_Detail (fivd_fiov_fkey);

-- The sale packagings of a product (its owner's register completes it): the packaging's unit
-- and how much of the product one package holds.
CREATE TABLE IF NOT EXISTS Produto_Embalagem (
  prem_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Produto_Embalagem
  ADD COLUMN IF NOT EXISTS prem_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS prem_unidade citext,
  ADD COLUMN IF NOT EXISTS prem_fator_conversao numeric(19,4);
CREATE INDEX IF NOT EXISTS produto_embalagem_product ON Produto_Embalagem (prem_prod_fkey);
