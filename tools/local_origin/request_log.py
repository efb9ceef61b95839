"""The log of every request: one JSON record to a line, from the HTTP and RTMP servers alike."""

import json

_NGINX_VARIABLES = {
    "method": "$request_method",
    "host": "$host",
    "target": "$request_uri",
    "status": "$status",
    "range": "$http_range",
    "userAgent": "$http_user_agent",
    "body": "$request_body",
}
NGINX_FORMAT = json.dumps(_NGINX_VARIABLES)


def append(path, **fields):
    record = dict.fromkeys(_NGINX_VARIABLES, "") | fields
    with open(path, "a") as log:
        log.write(json.dumps(record) + "\n")
