-- The sales flow screen counts and reads the follow-ups of every order and budget it lists.
CREATE INDEX IF NOT EXISTS crm_follow_up_sell_order ON CRM_Follow_UP (crmf_vivi_fkey, crmf_data_inicio);
CREATE INDEX IF NOT EXISTS crm_follow_up_budget ON CRM_Follow_UP (crmf_sebu_fkey);
