-- CRM events of purchase orders: the supplier the event is linked to and the participants'
-- names, addresses and employees; the CRM area completes these tables.
ALTER TABLE CRM_Follow_Up
  ADD COLUMN IF NOT EXISTS crmf_dist_fkey citext;
CREATE INDEX IF NOT EXISTS crm_follow_up_buy_order ON CRM_Follow_Up (crmf_buyo_fkey);

ALTER TABLE CRM_Follow_Up_Participantes
  ADD COLUMN IF NOT EXISTS crmp_name citext,
  ADD COLUMN IF NOT EXISTS crmp_mail citext,
  ADD COLUMN IF NOT EXISTS crmp_empl_fkey citext;
