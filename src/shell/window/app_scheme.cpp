/*
 * Answers requests for the application's scheme from the embedded page files. register_app_scheme
 * gives serve a heap copy of the content policy and marks the scheme secure. serve tries each
 * candidate path for the request in order and takes the first embedded file found. It answers with
 * that file's bytes, a 200 status, and headers built from its content type and the policy.
 * Anything else ends in a not-found error.
 */
#include "shell/window/app_scheme.hpp"

#include <libsoup/soup.h>

#include <string>

#include "shell/assets/asset_paths.hpp"
#include "shell/assets/content_policy.hpp"

namespace quorvel_shell {
namespace {

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto& policy = *static_cast<const std::string*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  GBytes* bytes = nullptr;
  std::string found;
  // An address outside the application's origin is never looked up, so it gets the same not-found
  // error as a missing file.
  if (uri != nullptr && is_app_address(uri)) {
    // The first candidate that exists wins. Its path, not the requested one, decides the content
    // type below.
    for (const auto& candidate : asset_candidates(webkit_uri_scheme_request_get_path(request))) {
      bytes = lookup_page_file(candidate);
      if (bytes != nullptr) {
        found = candidate;
        break;
      }
    }
  }
  if (bytes == nullptr) {
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s is not part of the application",
                                uri != nullptr ? uri : "(no address)");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }

  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  const std::string_view content_type = content_type_for(found);
  for (const auto& [name, value] : asset_headers(content_type, policy))
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  // WebKit takes the document's type only from here, and forgets a type set
  // before the headers.
  webkit_uri_scheme_response_set_content_type(response, std::string(content_type).c_str());
  webkit_uri_scheme_request_finish_with_response(request, response);
  // These drop the references this function took on the response, the stream and the bytes.
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

void register_app_scheme(WebKitWebContext* context, const AppContext& app) {
  const std::string scheme(kAppScheme);
  // WebKit holds this copy from here on and frees it through the lambda, so it does not depend on
  // the AppContext staying alive.
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve, new std::string(app.content_policy),
                                         [](gpointer data) { delete static_cast<std::string*>(data); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
}

}  // namespace quorvel_shell
