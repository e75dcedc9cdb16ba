-- Every total of a staged NF-e's ICMSTot group, and the items' amounts that reach them: the
-- poverty funds (FCP, FCP-ST, FCP-ST withheld), the interstate sharing of a consumer's
-- operation (vFCPUFDest, vICMSUFDest, vICMSUFRemet) and the IPI returned (vIPIDevol), so that
-- what the supplier billed reaches the document and the header can be weighed against the
-- items.
ALTER TABLE NFE_Total
  ADD COLUMN IF NOT EXISTS total_vICMSDeson numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vFCP numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vFCPST numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vFCPSTRet numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vFCPUFDest numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vICMSUFDest numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vICMSUFRemet numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vIPIDevol numeric(19,4),
  ADD COLUMN IF NOT EXISTS total_vTotTrib numeric(19,4);
ALTER TABLE NFE_ICMS
  ADD COLUMN IF NOT EXISTS icms_vFCP numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vFCPST numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vFCPSTRet numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vFCPUFDest numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vICMSUFDest numeric(19,4),
  ADD COLUMN IF NOT EXISTS icms_vICMSUFRemet numeric(19,4);
ALTER TABLE NFE_Prod
  ADD COLUMN IF NOT EXISTS prod_vIPIDevol numeric(19,4);
