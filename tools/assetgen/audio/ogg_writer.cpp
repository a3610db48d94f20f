/*
 * Turns float samples into the bytes of an Ogg Vorbis file and puts bytes on disk. Samples go into
 * the analysis state, which cuts them into blocks; blocks become packets, and the stream gathers
 * packets into pages that AppendPage copies to the result. The library structs build on one
 * another, so they are cleared in the reverse of the order they were set up.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace audio {

namespace {

// The page only points at memory the stream owns, so its bytes must be copied out before the next
// call on that stream.
void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOgg(const Pcm& pcm, int serial, float quality) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, pcm.channels, pcm.rate, quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  ogg_packet header, headerComment, headerCode;
  // A Vorbis decoder needs these three packets first, in this order.
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  // The headers end on a page of their own so audio starts on a fresh page.
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

  const size_t frames = pcm.Frames();
  const size_t chunk = 1024;
  size_t pos = 0;
  bool ended = false;
  while (!ended) {
    // After the last samples one more pass runs with n at 0: 2500 frames go in as 1024, 1024, 452
    // and then 0.
    const bool last = pos == frames;
    const size_t n = std::min(chunk, frames - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream: the encoder trims the last page
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < pcm.channels; ++c)
          buffer[c][i] = pcm.samples[(pos + i) * pcm.channels + c];
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      pos += n;
    }
    // Block sizes are the encoder's choice, so one chunk may complete no block or several.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(page, out);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    if (last) {
      while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);
      ended = true;
    }
  }

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Refused before the file is opened, since opening truncates: a failed encode leaves an existing
  // file as it was.
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

bool MakeFolders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // create_directories returns false for a folder that already exists, so success is judged by
  // whether the folder is there afterwards.
  return std::filesystem::is_directory(path, error);
}

}  // namespace audio
