-- The staged NF-e columns the manual document's fill from an XML reads, where the staging
-- tables lack them so far.
ALTER TABLE NFE_ICMS
  ADD COLUMN IF NOT EXISTS icms_vICMSDeson numeric(19,4);
ALTER TABLE NFE_PIS
  ADD COLUMN IF NOT EXISTS pis_vBc numeric(19,4),
  ADD COLUMN IF NOT EXISTS pis_pPis numeric(19,4),
  ADD COLUMN IF NOT EXISTS pis_vPis numeric(19,4);
ALTER TABLE NFE_COFINS
  ADD COLUMN IF NOT EXISTS cofins_vBc numeric(19,4),
  ADD COLUMN IF NOT EXISTS cofins_pCofins numeric(19,4),
  ADD COLUMN IF NOT EXISTS cofins_vCofins numeric(19,4);
ALTER TABLE NFE_II
  ADD COLUMN IF NOT EXISTS ii_vBc numeric(19,4),
  ADD COLUMN IF NOT EXISTS ii_vDespAdu numeric(19,4),
  ADD COLUMN IF NOT EXISTS ii_vIOF numeric(19,4),
  ADD COLUMN IF NOT EXISTS ii_vII numeric(19,4);
ALTER TABLE NFE_IBSCBS
  ADD COLUMN IF NOT EXISTS IBSCBS_CST citext,
  ADD COLUMN IF NOT EXISTS IBSCBS_cClassTrib citext,
  ADD COLUMN IF NOT EXISTS ibscbs_gIBSCBS_vBC numeric(19,4),
  ADD COLUMN IF NOT EXISTS ibscbs_gIBSCBS_gIBSUF_pIBSUF numeric(19,4),
  ADD COLUMN IF NOT EXISTS ibscbs_gIBSCBS_gIBSUF_vIBSUF numeric(19,4),
  ADD COLUMN IF NOT EXISTS ibscbs_gIBSCBS_gIBSMun_pIBSMun numeric(19,4),
  ADD COLUMN IF NOT EXISTS ibscbs_gIBSCBS_gIBSMun_vIBSMun numeric(19,4),
  ADD COLUMN IF NOT EXISTS ibscbs_gIBSCBS_gCBS_pCBS numeric(19,4),
  ADD COLUMN IF NOT EXISTS ibscbs_gIBSCBS_gCBS_vCBS numeric(19,4);
ALTER TABLE NFE_DI
  ADD COLUMN IF NOT EXISTS di_nDI citext,
  ADD COLUMN IF NOT EXISTS di_dDI timestamp,
  ADD COLUMN IF NOT EXISTS di_xLocDesemb citext,
  ADD COLUMN IF NOT EXISTS di_UFDesemb citext,
  ADD COLUMN IF NOT EXISTS di_dDesemb timestamp,
  ADD COLUMN IF NOT EXISTS di_tpViaTransp citext,
  ADD COLUMN IF NOT EXISTS di_vAFRMM numeric(19,4),
  ADD COLUMN IF NOT EXISTS di_tpIntermedio citext,
  ADD COLUMN IF NOT EXISTS di_CNPJ citext,
  ADD COLUMN IF NOT EXISTS di_UFTerceiro citext,
  ADD COLUMN IF NOT EXISTS di_cExportador citext;
ALTER TABLE NFE_ADI
  ADD COLUMN IF NOT EXISTS adi_nAdicao citext,
  ADD COLUMN IF NOT EXISTS adi_cFabricante citext,
  ADD COLUMN IF NOT EXISTS adi_vDescDI numeric(19,4);
