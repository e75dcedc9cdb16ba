-- The staging tables of NF-e XML imports, which the connector fills, with the keys known so far:
-- one NFE_IDE row per staged NF-e; the other rows hang from it directly (*_ide_id), through
-- its item (*_prod_id) or through the item's import declaration (adi_di_id). The start-up
-- deletes staged NF-e older than a day. The issue that builds XML import completes them.
CREATE TABLE NFE_IDE (
  ide_id bigint PRIMARY KEY,
  ide_regi_date timestamp
);
CREATE TABLE NFE_Prod (prod_id bigint PRIMARY KEY, prod_ide_id bigint);
CREATE INDEX nfe_prod_ide ON NFE_Prod (prod_ide_id);
CREATE TABLE NFE_DI (di_id bigint PRIMARY KEY, di_prod_id bigint);
CREATE INDEX nfe_di_prod ON NFE_DI (di_prod_id);
CREATE TABLE NFE_ADI (adi_di_id bigint);
CREATE INDEX nfe_adi_di ON NFE_ADI (adi_di_id);

CREATE TABLE NFE_Emit (emit_ide_id bigint);
CREATE TABLE NFE_Dest (dest_ide_id bigint);
CREATE TABLE NFE_Total (total_ide_id bigint);
CREATE TABLE NFE_ISSQNTOT (isstot_ide_id bigint);
CREATE TABLE NFE_TRANSP (transp_ide_id bigint);
CREATE TABLE NFE_NFREF (nfref_ide_id bigint);
CREATE TABLE NFE_REFNF (refnf_ide_id bigint);
CREATE INDEX nfe_emit_ide ON NFE_Emit (emit_ide_id);
CREATE INDEX nfe_dest_ide ON NFE_Dest (dest_ide_id);
CREATE INDEX nfe_total_ide ON NFE_Total (total_ide_id);

CREATE TABLE NFE_ICMS (icms_prod_id bigint);
CREATE TABLE NFE_IPI (ipi_prod_id bigint);
CREATE TABLE NFE_PIS (pis_prod_id bigint);
CREATE TABLE NFE_COFINS (cofins_prod_id bigint);
CREATE TABLE NFE_II (ii_prod_id bigint);
CREATE TABLE NFE_IBSCBS (ibscbs_prod_id bigint);
CREATE TABLE NFE_ISSQN (issqn_prod_id bigint);
CREATE INDEX nfe_icms_prod ON NFE_ICMS (icms_prod_id);
CREATE INDEX nfe_ipi_prod ON NFE_IPI (ipi_prod_id);
CREATE INDEX nfe_pis_prod ON NFE_PIS (pis_prod_id);
CREATE INDEX nfe_cofins_prod ON NFE_COFINS (cofins_prod_id);

-- Draft items of inbound documents; the start-up deletes those older than a month.
CREATE TABLE Fiscal_Document_In_Item_Draft (
  fitdr_data_registro timestamp
);
