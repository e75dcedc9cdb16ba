-- The staged NF-e columns the manual document's fill from an XML reads.
ALTER TABLE NFE_Prod
  ADD COLUMN IF NOT EXISTS prod_nItem integer,
  ADD COLUMN IF NOT EXISTS prod_pkey citext,
  ADD COLUMN IF NOT EXISTS prod_CFOP citext,
  ADD COLUMN IF NOT EXISTS prod_qCom numeric(19,4),
  ADD COLUMN IF NOT EXISTS prod_vUnCom numeric(21,10),
  ADD COLUMN IF NOT EXISTS prod_xProd citext;
ALTER TABLE NFE_ICMS
  ADD COLUMN IF NOT EXISTS icms_orig citext,
  ADD COLUMN IF NOT EXISTS icms_cst citext,
  ADD COLUMN IF NOT EXISTS ICMS_CSOSN citext,
  ADD COLUMN IF NOT EXISTS icms_vBc numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_pIcms numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vIcms numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vRedBc numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_pMvast numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vBCST numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vIcmsSt numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vICMSDeson numeric(19,4);
ALTER TABLE NFE_IPI
  ADD COLUMN IF NOT EXISTS IPI_CST citext,
  ADD COLUMN IF NOT EXISTS ipi_vBc numeric(19,4),
  ADD COLUMN IF NOT EXISTS ipi_pIpi numeric(19,4),
  ADD COLUMN IF NOT EXISTS ipi_vIpi numeric(19,4);
ALTER TABLE NFE_PIS
  ADD COLUMN IF NOT EXISTS PIS_CST citext,
  ADD COLUMN IF NOT EXISTS pis_vBc numeric(19,4),
  ADD COLUMN IF NOT EXISTS pis_pPis numeric(19,4),
  ADD COLUMN IF NOT EXISTS pis_vPis numeric(19,4);
ALTER TABLE NFE_COFINS
  ADD COLUMN IF NOT EXISTS COFINS_CST citext,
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
ALTER TABLE NFE_Total
  ADD COLUMN IF NOT EXISTS total_vFrete numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vSeg numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vOutro numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vDesc numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vNF numeric(19,4);
