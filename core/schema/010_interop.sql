-- The exchange with the companion programs and the outgoing mail queue: both are tables that
-- the system writes and programs outside it read and answer.

-- One request of the system to a companion program, or one response of the program. A request
-- and its responses share `itms_msg_id`. A request whose program ended without answering is
-- marked on its own row: `itms_sucess` 0 and `itms_returned_name` "SEM_RESPOSTA", with the
-- reason in `itms_returned_value`.
CREATE TABLE VOQ_Interop_Messages (
  itms_pkey citext PRIMARY KEY DEFAULT NEWID(),
  itms_msg_id citext NOT NULL,
  itms_datetime timestamp NOT NULL DEFAULT statement_timestamp()::timestamp,
  itms_subject citext,
  itms_sended_name citext,
  itms_sended_value text,          -- keys, paths or "|"-separated fields, as the subject asks
  itms_returned_name citext,
  itms_returned_value text,        -- the answer on success, the error text on failure
  itms_type citext NOT NULL,       -- "REQUEST" (the system) or "RESPONSE" (the program)
  itms_sucess smallint,            -- 1 when the program did what was asked (responses)
  itms_module_name citext,         -- the program started for the request
  itms_cuse_fkey citext,           -- the user who sent it
  itms_site citext                 -- the branch given with the request
);
CREATE INDEX voq_interop_messages_msg ON VOQ_Interop_Messages (itms_msg_id, itms_type);
-- The start-up housekeeping deletes old messages by date.
CREATE INDEX voq_interop_messages_date ON VOQ_Interop_Messages (itms_datetime);

-- E-mail accounts; the mail sender outside the system sends from them.
CREATE TABLE Email_Conta (
  emcon_id integer PRIMARY KEY,
  emcon_from citext                -- the account's sender address
);

-- The mailboxes (folders) of each account.
CREATE TABLE Email_Caixa (
  emcai_id integer PRIMARY KEY,
  emcai_emcon_id integer,          -- the account
  emcai_saida smallint NOT NULL DEFAULT 0,      -- 1: the outgoing box, whose mails are sent
  emcai_excluidos smallint NOT NULL DEFAULT 0   -- 1: the deleted-items box
);
CREATE INDEX email_caixa_conta ON Email_Caixa (emcai_emcon_id);

-- The outgoing mail queue (e-mails and text messages), numbered by `email_id`.
CREATE TABLE Email (
  email_id integer PRIMARY KEY,
  email_origem citext,             -- sender address; empty: the account's own
  email_destino citext,            -- recipient address, or a phone number for SMS
  email_assunto citext,
  email_corpo text,
  email_data timestamp,            -- when it was queued
  email_emcai_id integer,          -- the mailbox it lies in
  email_emcon_id integer,          -- the sending account
  email_erros text                 -- the sender's error text; empty when queued
);
