-- What filling an inbound document from a staged supplier NF-e reads: the NF-e's identification
-- and totals, each item with the product, movement type and purchase-order item the import
-- linked it to, and the item's ICMS, IPI, PIS and COFINS groups as the issuer computed them.
ALTER TABLE NFE_IDE
  ADD COLUMN IF NOT EXISTS ide_serie citext,
  ADD COLUMN IF NOT EXISTS ide_nNf citext,
  ADD COLUMN IF NOT EXISTS ide_dEmi timestamp,
  ADD COLUMN IF NOT EXISTS ide_chave_acesso citext;
CREATE INDEX IF NOT EXISTS nfe_ide_access_key ON NFE_IDE (ide_chave_acesso);

ALTER TABLE NFE_Prod
  ADD COLUMN IF NOT EXISTS prod_nItem numeric(19,4),
  ADD COLUMN IF NOT EXISTS prod_cProd citext,
  ADD COLUMN IF NOT EXISTS prod_cEAN citext,
  ADD COLUMN IF NOT EXISTS prod_xProd citext,
  ADD COLUMN IF NOT EXISTS prod_NCM citext,
  ADD COLUMN IF NOT EXISTS prod_CFOP citext,
  ADD COLUMN IF NOT EXISTS prod_uCom citext,
  ADD COLUMN IF NOT EXISTS prod_qCom numeric(19,6),
  ADD COLUMN IF NOT EXISTS prod_vUnCom numeric(19,10),
  ADD COLUMN IF NOT EXISTS prod_uTrib citext,
  ADD COLUMN IF NOT EXISTS prod_qTrib numeric(19,6),
  ADD COLUMN IF NOT EXISTS prod_vUnTrib numeric(19,10),
  ADD COLUMN IF NOT EXISTS prod_vProd numeric(19,4),
  ADD COLUMN IF NOT EXISTS prod_vFrete numeric(19,4),
  ADD COLUMN IF NOT EXISTS prod_vSeg numeric(19,4),
  ADD COLUMN IF NOT EXISTS prod_vDesc numeric(19,4),
  ADD COLUMN IF NOT EXISTS prod_vOutro numeric(19,4),
  ADD COLUMN IF NOT EXISTS prod_nFCI citext,
  ADD COLUMN IF NOT EXISTS prod_pkey citext,
  ADD COLUMN IF NOT EXISTS Moty_Pkey citext,
  ADD COLUMN IF NOT EXISTS prod_buoi_pkey citext,
  ADD COLUMN IF NOT EXISTS prod_buyo_pkey citext;

ALTER TABLE NFE_ICMS
  ADD COLUMN IF NOT EXISTS ICMS_CSOSN citext,
  ADD COLUMN IF NOT EXISTS icms_pCredSN numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vCredIcmsSN numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_cst citext,
  ADD COLUMN IF NOT EXISTS icms_orig citext,
  ADD COLUMN IF NOT EXISTS icms_vBc numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_pIcms numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vIcms numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vRedBc numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vBCST numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vIcmsSt numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_pMvast numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vBCSTRet numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vICMSSTRet numeric(19,4);
ALTER TABLE NFE_IPI
  ADD COLUMN IF NOT EXISTS IPI_CST citext,
  ADD COLUMN IF NOT EXISTS ipi_pIpi numeric(19,4),
  ADD COLUMN IF NOT EXISTS ipi_vIpi numeric(19,4),
  ADD COLUMN IF NOT EXISTS ipi_vBc numeric(19,4);
ALTER TABLE NFE_PIS ADD COLUMN IF NOT EXISTS PIS_CST citext;
ALTER TABLE NFE_COFINS ADD COLUMN IF NOT EXISTS COFINS_CST citext;
ALTER TABLE NFE_Total
  ADD COLUMN IF NOT EXISTS total_vFrete numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vSeg numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vOutro numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vDesc numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vNF numeric(19,4);

-- The ICMS situation that stands for each Simples Nacional operation code in the books.
ALTER TABLE Simples_Nacional_CSON
  ADD COLUMN IF NOT EXISTS cson_cst_correspondente citext;
