-- New user keys are "#" and nine digits taken as the highest plus one: this index lets the
-- numbering read the highest from its end instead of scanning the users.
CREATE INDEX voq_user_key_number ON VOQ_User (voq_digit_number(substr(cuse_pkey::text, 2)));
