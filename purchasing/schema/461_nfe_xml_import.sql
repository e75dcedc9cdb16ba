-- The supplier NF-e XML import: what the staging of an XML file writes beyond the columns the
-- inbound and manual documents read (the operation, the issuer, the recipient and the totals),
-- the staged ids the staging numbers, the default movement type and unit factor an issuer's
-- product reference carries, and the indexes the import's look-ups and the start-up's clean-up
-- of staged NF-e read.
ALTER TABLE NFE_IDE
  ADD COLUMN IF NOT EXISTS ide_natOp citext,
  ADD COLUMN IF NOT EXISTS ide_tpNf citext,
  ADD COLUMN IF NOT EXISTS ide_mod citext;

ALTER TABLE NFE_Emit
  ADD COLUMN IF NOT EXISTS emit_CNPJ_CPF citext,
  ADD COLUMN IF NOT EXISTS emit_xNome citext,
  ADD COLUMN IF NOT EXISTS emit_xFant citext,
  ADD COLUMN IF NOT EXISTS emit_IE citext,
  ADD COLUMN IF NOT EXISTS emit_IM citext,
  ADD COLUMN IF NOT EXISTS emit_Lgr citext,
  ADD COLUMN IF NOT EXISTS emit_Nro citext,
  ADD COLUMN IF NOT EXISTS emit_Cpl citext,
  ADD COLUMN IF NOT EXISTS emit_xBairro citext,
  ADD COLUMN IF NOT EXISTS emit_cMun citext,
  ADD COLUMN IF NOT EXISTS emit_xMun citext,
  ADD COLUMN IF NOT EXISTS emit_Uf citext,
  ADD COLUMN IF NOT EXISTS emit_Cep citext,
  ADD COLUMN IF NOT EXISTS emit_xFone citext;

ALTER TABLE NFE_Dest
  ADD COLUMN IF NOT EXISTS dest_CNPJ_CPF citext,
  ADD COLUMN IF NOT EXISTS dest_xNome citext,
  ADD COLUMN IF NOT EXISTS dest_Lgr citext,
  ADD COLUMN IF NOT EXISTS dest_Nro citext,
  ADD COLUMN IF NOT EXISTS dest_xBairro citext,
  ADD COLUMN IF NOT EXISTS dest_xMun citext,
  ADD COLUMN IF NOT EXISTS dest_Uf citext,
  ADD COLUMN IF NOT EXISTS dest_Cep citext;

ALTER TABLE NFE_Total
  ADD COLUMN IF NOT EXISTS total_vBC numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vIcms numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vBcST numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vST numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vProd numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vII numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vIPI numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vPIS numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vCOFINS numeric(19,4);

-- An issuer's reference to a product remembers the movement type and the factor from the
-- issuer's unit to the product's unit that its last import used.
ALTER TABLE Distributor_Product
  ADD COLUMN IF NOT EXISTS disp_moty_fkey citext,
  ADD COLUMN IF NOT EXISTS disp_fator_conversao numeric(19,6);
ALTER TABLE Customer_Product
  ADD COLUMN IF NOT EXISTS cusp_moty_fkey citext,
  ADD COLUMN IF NOT EXISTS cusp_fator_conversao numeric(19,6);
CREATE INDEX IF NOT EXISTS distributor_product_reference
  ON Distributor_Product (disp_dist_fkey, disp_refe);
CREATE INDEX IF NOT EXISTS customer_product_reference
  ON Customer_Product (cusp_cust_fkey, cusp_refe);

-- The parent keys the clean-up of staged NF-e deletes by.
CREATE INDEX IF NOT EXISTS nfe_ii_prod ON NFE_II (ii_prod_id);
CREATE INDEX IF NOT EXISTS nfe_ibscbs_prod ON NFE_IBSCBS (ibscbs_prod_id);
CREATE INDEX IF NOT EXISTS nfe_issqn_prod ON NFE_ISSQN (issqn_prod_id);
CREATE INDEX IF NOT EXISTS nfe_issqntot_ide ON NFE_ISSQNTOT (isstot_ide_id);
CREATE INDEX IF NOT EXISTS nfe_transp_ide ON NFE_TRANSP (transp_ide_id);
CREATE INDEX IF NOT EXISTS nfe_nfref_ide ON NFE_NFREF (nfref_ide_id);
CREATE INDEX IF NOT EXISTS nfe_refnf_ide ON NFE_REFNF (refnf_ide_id);
CREATE INDEX IF NOT EXISTS nfe_ide_regi_date ON NFE_IDE (ide_regi_date);
CREATE INDEX IF NOT EXISTS nfe_prod_pkey ON NFE_Prod (prod_pkey);
